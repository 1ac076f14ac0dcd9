/*
 * Resolves address codes to an offset, width and signedness inside the image, and formats the
 * error text for a failed resolution. ReadElement and WriteElement both call Resolve first and
 * touch the image only when it succeeds. Each failure carries the base, the unmarked index and the
 * type for AddressErrorText.
 */
#include "params/param_address.h"

#include <cstdio>

namespace zavo {

ResolveResult Resolve(ParamAddress address) {
    ResolveResult result;
    const uint32_t type = address.code & kAddressTypeMask;
    const uint32_t base = address.code & kAddressBaseMask;
    int32_t index = address.index;
    // The signed mark is stripped from the index: 0x08000003 gives index 3, signed.
    if (index >= kAddressSignedIndex) {
        result.element.isSigned = true;
        index -= kAddressSignedIndex;
    }
    AddressFailure& failure = result.failure;
    // The failure fields are filled before any check, so every error path reports the same base,
    // index and type.
    failure.base = base;
    failure.index = index;
    failure.type = type;
    // Bits 28 to 30 all zero means no type, and this is checked before the array bit; a code of
    // 0x80000010 fails here.
    if ((address.code & 0x70000000u) == 0) {
        failure.error = AddressError::NoType;
        return result;
    }
    // Without the array bit (bit 31) only index 0 is accepted.
    if ((address.code & 0x80000000u) == 0 && index != 0) {
        failure.error = AddressError::NoArrayIndex;
        return result;
    }
    int64_t offset = 0;
    switch (type) {
    case kAddressByte:
        offset = base;
        result.element.width = 1;
        break;
    case kAddressByteArray:
        offset = static_cast<int64_t>(base) + index;
        result.element.width = 1;
        break;
    case kAddressWord:
        offset = base;
        result.element.width = 2;
        break;
    case kAddressWordArray:
        // Word arrays step two bytes per element: base 100 with index 3 gives offset 106.
        offset = static_cast<int64_t>(base) + 2 * static_cast<int64_t>(index);
        result.element.width = 2;
        break;
    default:
        // Any other top nibble, such as 0x30000000, is refused.
        failure.error = AddressError::UnknownType;
        return result;
    }
    // The offset is computed in 64 bits so that base plus index cannot wrap. The whole element
    // must fit, so a negative offset or a word at offset 191 is refused.
    if (offset < 0 || offset + result.element.width > static_cast<int64_t>(kImageSize)) {
        failure.error = AddressError::OutsideImage;
        return result;
    }
    result.element.offset = static_cast<std::size_t>(offset);
    return result;
}

std::string AddressErrorText(const AddressFailure& failure) {
    char text[128];
    const int base = static_cast<int>(failure.base);
    // None gives an empty string; every other case formats into the 128-byte buffer, which
    // snprintf truncates if the text is too long.
    switch (failure.error) {
    case AddressError::None:
        return {};
    case AddressError::NoType:
        std::snprintf(text, sizeof text, "Adress %i + %i without adr type", base, failure.index);
        break;
    case AddressError::NoArrayIndex:
        std::snprintf(text, sizeof text, "Adress %i (no array) has disabled index + %i", base, failure.index);
        break;
    case AddressError::UnknownType:
        std::snprintf(text, sizeof text, "Adress %i + %i unknown type 0x%x", base, failure.index,
                      static_cast<unsigned>(failure.type));
        break;
    case AddressError::OutsideImage:
        std::snprintf(text, sizeof text, "Adress %i + %i outside the parameter image", base, failure.index);
        break;
    }
    return text;
}

ElementValue ReadElement(const ParamImage& image, ParamAddress address, int scale, int bias) {
    ElementValue result;
    const ResolveResult resolved = Resolve(address);
    if (!resolved.ok()) {
        result.failure = resolved.failure;
        return result;
    }
    const ResolvedElement& e = resolved.element;
    int64_t stored = 0;
    if (e.width == 1) {
        const uint8_t b = image.Byte(e.offset);
        // Signed elements are sign-extended through int8_t or int16_t; a byte 0xFE reads as -2
        // when signed and 254 when unsigned.
        stored = e.isSigned ? static_cast<int64_t>(static_cast<int8_t>(b)) : b;
    } else {
        const uint16_t w = image.Word(e.offset);
        stored = e.isSigned ? static_cast<int64_t>(static_cast<int16_t>(w)) : w;
    }
    // Stored 25 with scale 10 and bias 5 gives 255, computed in 64 bits.
    result.value = stored * scale + bias;
    return result;
}

AddressFailure WriteElement(ParamImage& image, ParamAddress address, int64_t value, int scale, int bias) {
    const ResolveResult resolved = Resolve(address);
    if (!resolved.ok()) return resolved.failure;
    // A scale of 0 would divide by zero, so it counts as 1.
    if (scale == 0) scale = 1;
    // Unsigned arithmetic keeps the cut to the low bits defined for any value.
    // (A scale of -1 is negated unsigned: the smallest value divided by -1 would overflow.)
    const uint64_t quotient =
        scale == -1 ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value / scale);
    // The bias is subtracted after the division: value 250, scale 10, bias 5 stores 20.
    const uint64_t stored = quotient - static_cast<uint64_t>(static_cast<int64_t>(bias));
    if (resolved.element.width == 1) {
        // Only the low 8 or 16 bits are kept, so an out-of-range value wraps instead of failing;
        // 300 in a byte stores 44.
        image.SetByte(resolved.element.offset, static_cast<uint8_t>(stored & 0xFFu));
    } else {
        image.SetWord(resolved.element.offset, static_cast<uint16_t>(stored & 0xFFFFu));
    }
    return {};
}

} // namespace zavo
