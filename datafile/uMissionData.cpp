#include "uMissionData.h"

#include "uDataFile1V0.h"

TMissionData MissionData;

void ReadMissionData(TMissionData &Data, TDataFile &DataFile)
{
    // Each field takes its new value as soon as it is read, so a short payload leaves
    // the fields before the cut updated.
    try {
        Data.fileVersion = DataFile.ReadWord();
        Data.version = DataFile.ReadWord();
        Data.sZulType = AnsiToUnicode(DataFile.ReadString());
        Data.sZulVersion = AnsiToUnicode(DataFile.ReadString());
        Data.sID = AnsiToUnicode(DataFile.ReadString());
        Data.sTitle = AnsiToUnicode(DataFile.ReadString());
        Data.sOperator = AnsiToUnicode(DataFile.ReadString());
        Data.rec_starttime = DataFile.ReadDouble();
        Data.rec_endtime = DataFile.ReadDouble();
        Data.rec_ctrl = DataFile.ReadWord();
        Data.options = DataFile.ReadWord();
        Data.rec_startmode = DataFile.ReadWord();
        Data.rec_stopmode = DataFile.ReadWord();
        Data.rtc_starttime = DataFile.ReadDouble();
        Data.rtc_stoptime = DataFile.ReadDouble();
        Data.adxl_level_on = DataFile.ReadSingle();
        Data.adxl_level_off = DataFile.ReadSingle();
        Data.rec_fast_rate = DataFile.ReadDouble();
        Data.buffer_pre_cnts = DataFile.ReadWord();
        Data.buffer_post_cnts = DataFile.ReadWord();
        Data.rec_std_mask = DataFile.ReadWord();
        Data.tb_meas_rate = DataFile.ReadDouble();
        Data.bValid = true;
    } catch (const std::exception &) {
        // A short mission block is not a reason to refuse the file: bValid stays False.
    }
}
