#pragma once
// Address codes that name a parameter: the top four bits give byte, word, byte array or word array,
// the low 28 bits the byte offset in the image; an element index picks one element of an array.
// An index of 0x08000000 or more marks the element as signed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "params/param_image.h"

namespace zavo {

struct ParamAddress {
    uint32_t code = 0;
    int32_t index = 0;
};

inline constexpr uint32_t kAddressTypeMask = 0xF0000000u;
inline constexpr uint32_t kAddressBaseMask = 0x0FFFFFFFu;
inline constexpr uint32_t kAddressByte = 0x10000000u;
inline constexpr uint32_t kAddressWord = 0x20000000u;
inline constexpr uint32_t kAddressByteArray = 0x90000000u;
inline constexpr uint32_t kAddressWordArray = 0xA0000000u;
inline constexpr int32_t kAddressSignedIndex = 0x08000000;

// The error numbers of Resolve. OutsideImage is our own guard: an element that does not lie wholly
// inside the 192 bytes is refused instead of being trusted.
enum class AddressError : int {
    None = 0,
    NoType = -1,
    NoArrayIndex = -2,
    UnknownType = -3,
    OutsideImage = -4,
};

struct AddressFailure {
    AddressError error = AddressError::None;
    uint32_t base = 0;
    int32_t index = 0; // without the signed mark
    uint32_t type = 0; // the top nibble in place, e.g. 0x30000000
    explicit operator bool() const { return error != AddressError::None; }
};

struct ResolvedElement {
    std::size_t offset = 0;
    int width = 1; // bytes
    bool isSigned = false;
};

struct ResolveResult {
    AddressFailure failure;
    ResolvedElement element;
    bool ok() const { return !failure; }
};

struct ElementValue {
    AddressFailure failure;
    int64_t value = 0;
    bool ok() const { return !failure; }
};

// The caption of the error box that shows an address failure.
inline constexpr const char* kAddressErrorCaption = "RS adr error";

ResolveResult Resolve(ParamAddress address);
// The text of the error box ("Adress %i + %i without adr type" and its siblings).
std::string AddressErrorText(const AddressFailure& failure);

// The stored element (signed or unsigned per the resolution) x scale + bias.
ElementValue ReadElement(const ParamImage& image, ParamAddress address, int scale = 1, int bias = 0);
// Stores value / scale - bias (truncating toward zero), cut to the element's width. A failure leaves
// the image unchanged. A scale of 0 counts as 1 (no division by zero from a wrong table).
AddressFailure WriteElement(ParamImage& image, ParamAddress address, int64_t value, int scale = 1,
                            int bias = 0);

} // namespace zavo
