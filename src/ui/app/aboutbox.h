// TAboutBox: the About dialog, shown modally by Help > About of either
// calculator window through the dialog service. Created hidden at start-up by
// AppWindows; it has no code of its own beyond closing with OK.
#pragma once

#include <QDialog>

class QPushButton;

namespace vesk {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);
    ~TAboutBox() override;

    QPushButton *OkButton() const { return btOK; }

private:
    QPushButton *btOK = nullptr;
};

} // namespace vesk
