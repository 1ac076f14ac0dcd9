#pragma once
// The table control's button pictures, drawn for this program at run time: "BT_G" and "BT_T" (the view
// switch), "BTCHK0" and "BTCHK1" (the sheet's enable check box), the clipboard pictures "CLBRD_COPY",
// "CLBRD_COPY0", "CLBRD_COPYSHEET", "CLBRD_PAST", "CLBRD_PAST0", "CLBRD_PASTSHEET" and the view
// buttons "BTTAB", "BT2D", "BT3D". Each is drawn once and kept.
#include <QImage>
#include <string_view>

namespace zavo {

// The picture of that name, or a null image for a name that has none.
QImage TablePicture(std::string_view name);

} // namespace zavo
