// Without the platform's regional settings the host uses one fixed style:
// day.month.year and a 24-hour time, each field with leading zeros.
#include "util/sDateEdit.h"

CString sDateEdit::DateToTextRegional(const SYSTEMTIME& time) {
    CString text;
    text.Format("%02u.%02u.%04u", time.wDay, time.wMonth, time.wYear);
    return text;
}

CString sDateEdit::TimeToTextRegional(const SYSTEMTIME& time) {
    CString text;
    text.Format("%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
    return text;
}
