// The square-root key of both calculator windows, which has no caption but
// draws its radical sign. Made by CreateKeyButton for a key-table row without
// a caption; Qt Widgets only.
#pragma once

#include <QPushButton>

namespace vesk {

// A push button showing a black radical sign drawn as a vector path, so it
// stays sharp at every scale. The sign is 30 x 30 pixels, centred on the key
// on whole pixels and shifted with the pressed key; the caption colour (the
// highlight) does not change it, and a disabled key draws it in the style's
// disabled grey.
class RadicalButton final : public QPushButton {
public:
    explicit RadicalButton(QWidget *parent) : QPushButton(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vesk
