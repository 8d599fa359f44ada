// libFuzzer target for reading the settings file as start-up does: the input is the file's
// bytes, read by the ini class and then key by key through the settings schema. What was
// read is written and read back twice: after the first round (which may shorten numbers to
// their written form) the state must stay as it is. A crash, a hang or a state that does
// not survive its own writing is a fault.
//
// The ini text goes through memory (the same path the file's bytes take), not through files
// on the disk, so that the target runs thousands of inputs a second.
#include "FuzzAsanOptions.h"
#include "TIniFile.h"
#include "uSettingsFile.h"

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t iSize)
{
    TIniFile ini{QString()};
    ini.SetText(QByteArrayView(pData, qsizetype(iSize)));
    TStoredSettings state;
    ReadSettings(ini, state);

    const auto roundTrip = [](const TStoredSettings &In) {
        TIniFile out{QString()};
        if (!WriteSettings(out, In))
            std::abort();
        TIniFile back{QString()};
        back.SetText(out.Text());
        TStoredSettings read;
        ReadSettings(back, read);
        return read;
    };
    const TStoredSettings once = roundTrip(state);
    if (!(roundTrip(once) == once))
        std::abort();
    return 0;
}
