/*
 * Keeps the size of the attached image and a one-shot flag: Attach sets the flag, Paint passes it
 * to ComputeDial and then clears it, and Release drops the size so that Paint refuses.
 */
#include "monitor/dial_model.h"

namespace zavo {

void DialModel::Attach(int width, int height) {
    Release();
    attached_ = true;
    width_ = width;
    height_ = height;
    clearBackground_ = true;
}

void DialModel::Release() {
    attached_ = false;
    width_ = 0;
    height_ = 0;
}

bool DialModel::Paint(const DialTextMetrics& metrics, DialPicture& picture) {
    if (!attached_) return false;
    ComputeDial(width_, height_, input, clearBackground_, metrics, picture);
    clearBackground_ = false;
    return true;
}

} // namespace zavo
