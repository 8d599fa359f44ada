#pragma once
#include <QString>
#include <QtGlobal>

class TDataFile;

// The logger's mission parameters (block 27). Valid only while bValid is set.
struct TMissionData
{
    bool bValid = false;
    quint16 fileVersion = 0;
    quint16 version = 0;
    QString sZulType;
    QString sZulVersion;
    QString sID;
    QString sTitle;
    QString sOperator;
    double rec_starttime = 0;
    double rec_endtime = 0;
    quint16 rec_ctrl = 0;
    quint16 options = 0;
    quint16 rec_startmode = 0;
    quint16 rec_stopmode = 0;
    double rtc_starttime = 0;
    double rtc_stoptime = 0;
    float adxl_level_on = 0;
    float adxl_level_off = 0;
    double rec_fast_rate = 0;
    quint16 buffer_pre_cnts = 0;
    quint16 buffer_post_cnts = 0;
    quint16 rec_std_mask = 0;
    double tb_meas_rate = 0;
};

extern TMissionData MissionData;

// Reads a type-27 payload from the current block of DataFile. A payload that ends inside
// a field keeps what was read so far and leaves bValid as it was.
void ReadMissionData(TMissionData &Data, TDataFile &DataFile);
