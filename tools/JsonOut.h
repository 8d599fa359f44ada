/*
 * Builds the JSON text in one string as the calls arrive, without a tree: each Begin pushes a
 * level onto a stack, each key, value or container first calls Separate to add the comma and
 * indentation its level needs, and each End pops the level again. Key sets a flag so that the
 * value or container after it skips that separation. Begin and End calls must stay balanced, since
 * Close reads the top level without checking. Keys belong inside objects. Text returns whatever
 * has been built so far.
 */
#pragma once
// A small JSON writer for the tools: objects and arrays with indentation, numbers with
// 17 significant digits (so a double reads back unchanged), non-finite numbers as the
// strings "NaN", "Infinity" and "-Infinity". Arrays opened as inline stay on one line.
#include <QString>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TJsonOut
{
public:
    // iIndent is the number of spaces per nesting level. Zero or less gives compact output with no
    // line breaks and ":" with no space after it.
    explicit TJsonOut(int iIndent = 2) : FIndent(iIndent) {}

    TJsonOut &BeginObject() { return Open('{', false); }
    TJsonOut &EndObject() { return Close('}'); }
    TJsonOut &BeginArray(bool bInline = false) { return Open('[', bInline); }
    TJsonOut &EndArray() { return Close(']'); }

    TJsonOut &Key(std::string_view sKey)
    {
        Separate();
        String(sKey);
        FText += FIndent > 0 ? ": " : ":";
        FAfterKey = true;
        return *this;
    }

    TJsonOut &Value(double d)
    {
        // JSON has no literal for these values, so they go out as quoted strings through the
        // string overload.
        if (std::isnan(d))
            return Value(std::string_view("NaN"));
        if (std::isinf(d))
            return Value(std::string_view(d > 0 ? "Infinity" : "-Infinity"));
        char buf[40];
        // "%.17g" keeps enough digits to round-trip. For example, 0.1 prints as
        // 0.10000000000000001, which parses back to the same double.
        std::snprintf(buf, sizeof buf, "%.17g", d);
        return Raw(buf);
    }
    TJsonOut &Value(float f) { return Value(double(f)); }
    // bool is left out here so that it reaches the true/false overload instead of printing 1 or 0.
    template <class T>
    std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, TJsonOut &> Value(T i)
    {
        return Raw(std::to_string(i));
    }
    TJsonOut &Value(bool b) { return Raw(b ? "true" : "false"); }
    TJsonOut &Value(std::string_view s)
    {
        Separate();
        String(s);
        return *this;
    }
    TJsonOut &Value(const char *s) { return Value(std::string_view(s)); }
    TJsonOut &Value(const QString &s) { return Value(std::string_view(s.toStdString())); }
    TJsonOut &Null() { return Raw("null"); }

    template <class T> TJsonOut &Field(std::string_view sKey, const T &v)
    {
        Key(sKey);
        return Value(v);
    }

    const std::string &Text() const { return FText; }

private:
    struct TLevel {
        char cClose;
        bool bInline;
        int iCount;
    };

    TJsonOut &Open(char c, bool bInline)
    {
        Separate();
        FText += c;
        // A level inside an inline array is inline too, so an inline array of objects stays on one
        // line.
        FLevels.push_back({c == '{' ? '}' : ']', bInline || Inline(), 0});
        return *this;
    }
    TJsonOut &Close(char c)
    {
        // The level is copied before it is popped. An empty container closes right after its
        // bracket, as in "[]". A filled, non-inline one puts its bracket on a new line at the
        // parent's depth, because the pop has already happened.
        const TLevel l = FLevels.back();
        FLevels.pop_back();
        if (l.iCount > 0 && !l.bInline)
            NewLine();
        FText += c;
        return *this;
    }
    TJsonOut &Raw(std::string_view s)
    {
        Separate();
        FText += s;
        return *this;
    }
    bool Inline() const { return !FLevels.empty() && FLevels.back().bInline; }
    // Comma and line break before the next item, none after a key.
    void Separate()
    {
        if (FAfterKey) {
            FAfterKey = false;
            return;
        }
        if (FLevels.empty())
            return;
        TLevel &l = FLevels.back();
        // The first item of a level gets no comma. Inline levels put a space after the comma, and
        // the others break the line.
        if (l.iCount++ > 0)
            FText += l.bInline ? ", " : ",";
        if (!l.bInline)
            NewLine();
    }
    void NewLine()
    {
        if (FIndent <= 0)
            return;
        FText += '\n';
        // The indentation is the depth times iIndent. For example, two open levels with iIndent 2
        // give four spaces.
        FText.append(FLevels.size() * size_t(FIndent), ' ');
    }
    void String(std::string_view s)
    {
        FText += '"';
        for (unsigned char c : s) {
            switch (c) {
            case '"':
                FText += "\\\"";
                break;
            case '\\':
                FText += "\\\\";
                break;
            case '\n':
                FText += "\\n";
                break;
            case '\r':
                FText += "\\r";
                break;
            case '\t':
                FText += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    FText += buf;
                } else {
                    FText += char(c);
                }
            }
        }
        FText += '"';
    }

    int FIndent;
    bool FAfterKey = false;
    std::vector<TLevel> FLevels;
    std::string FText;
};
