#pragma once
// The indicator dial's state apart from its pictures: what it shows, the size of the image it draws
// into, and the flag that makes the first paint after attaching clear the background. The widget
// (TIndi) owns one, attaches its image's size, and paints the picture that Paint returns.
#include "monitor/dial_geometry.h"

namespace zavo {

class DialModel {
  public:
    DialInput input; // minimum, maximum, value, active, face colour and ranges

    // An image of this size is attached: the next paint first clears the background.
    void Attach(int width, int height);
    // The image is let go; Paint does nothing until the next Attach.
    void Release();
    bool attached() const { return attached_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Computes the picture for the attached image; false (and nothing computed) without one.
    bool Paint(const DialTextMetrics& metrics, DialPicture& picture);

  private:
    bool attached_ = false;
    bool clearBackground_ = false;
    int width_ = 0;
    int height_ = 0;
};

} // namespace zavo
