#pragma once
// The upload window of mallupload: the day's sales and cashier files sent to the mall's host.
class QWidget;

namespace lumora::mallupload {

// The program's window, as main shows it after connecting to the database of config.ini.
QWidget *MakeUploadWindow();

} // namespace lumora::mallupload
