// Dialog 100 "About Tesseras": the program icon, its name and version, OK.
#pragma once

#include "platform/ui/DialogSupport.h"

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr const char* ABOUT_CAPTION = "About Tesseras";
inline constexpr const char* ABOUT_VERSION_LINE = "Tesseras for Windows Ver. 1.0";

class CAboutDlg : public ui::ModalDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
