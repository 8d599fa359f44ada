#pragma once
#include <QUrl>
#include <functional>

// Hands an address or a document to the system, which opens it with the program the user
// chose for it. Tests put a handler of their own in place.
namespace TShell
{
using THandler = std::function<void(const QUrl &)>;
THandler &Handler();
void Open(const QUrl &Url);
} // namespace TShell
