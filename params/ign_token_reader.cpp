/*
 * Cuts tokens byte by byte from the stream's buffer, returning a put-back token first.
 */
#include "params/ign_token_reader.h"

namespace zavo {

bool IgnTokenReader::Next(IgnToken& token) {
    if (pending_) {
        token = std::move(*pending_);
        pending_.reset();
        return true;
    }
    token.text.clear();
    token.overlong = false;
    std::streambuf* buf = in_.rdbuf();
    if (buf == nullptr) return false;
    using Traits = std::streambuf::traits_type;
    // sbumpc bypasses the stream's state flags, so eofbit is set by hand wherever the buffer runs
    // out.
    int c = buf->sbumpc();
    while (c != Traits::eof() && IsIgnSpace(c)) c = buf->sbumpc();
    if (c == Traits::eof()) {
        in_.setstate(std::ios::eofbit);
        return false;
    }
    while (c != Traits::eof() && !IsIgnSpace(c)) {
        if (token.text.size() < kIgnTokenMax) {
            token.text.push_back(Traits::to_char_type(c));
        } else {
            // Characters past kIgnTokenMax are consumed but dropped, so an overlong token still
            // ends at white space.
            token.overlong = true;
        }
        c = buf->sbumpc();
    }
    if (c == Traits::eof()) in_.setstate(std::ios::eofbit);
    return true;
}

} // namespace zavo
