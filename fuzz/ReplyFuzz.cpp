// Reply decoding: whatever bytes one read hands back, for any expected payload
// length a. The first byte chooses a; the read returns at most a + 7 of the
// bytes after it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Check.h"
#include "core/link/Reply.h"

namespace {

using rivo::Reply;
using rivo::ReplyStatus;

// The largest a for which a + 7 bytes and a NUL fit the exchange buffer.
constexpr std::size_t kLargestPayload = 248;
constexpr std::size_t kHeader = rivo::kHeaderLength;
constexpr char kCR = '\r';

[[nodiscard]] bool KnownStatus(ReplyStatus status) {
  return status == rivo::kAccepted || status == rivo::kResetting || status == rivo::kSettling ||
         status == rivo::kChangeMatching || status == rivo::kNoValidReply || (status >= 2 && status <= 99);
}

// A character that the decoder takes for the final CR when it stands last.
[[nodiscard]] bool LowCharacter(char c) { return static_cast<signed char>(c) <= '/'; }

// Whether `payload` is the text between the header and the last CR (or the
// low last character standing for it), unchanged.
[[nodiscard]] bool PayloadBetweenHeaderAndLastCR(std::string_view text, std::string_view payload) {
  const std::size_t end = kHeader + payload.size();
  if (end >= text.size() || text.substr(kHeader, payload.size()) != payload) return false;
  if (end + 1 == text.size()) return text[end] == kCR || LowCharacter(text[end]);
  // After a CR that is not last: no other CR, and no low last character.
  return text[end] == kCR && text.substr(end + 1).find(kCR) == std::string_view::npos && !LowCharacter(text.back());
}

// Any bytes: the status is one the callers know. With a recognised status
// the payload is the text between header and last CR; with none it is the
// whole text (its last character possibly made a CR), the header alone, or,
// after an error header whose number does not parse, the text between.
void CheckAnyBytes(std::string_view received) {
  const Reply reply = rivo::DecodeReply(received);
  const std::string_view text = received.substr(0, received.find('\0'));
  FUZZ_CHECK(KnownStatus(reply.status));
  FUZZ_CHECK(reply.payload.size() <= text.size());
  FUZZ_CHECK(reply.payload.find('\0') == std::string::npos);

  if (reply.status != rivo::kNoValidReply) {
    FUZZ_CHECK(received.size() > kHeader);
    FUZZ_CHECK(PayloadBetweenHeaderAndLastCR(text, reply.payload));
    return;
  }
  const std::size_t allButLast = text.empty() ? 0 : text.size() - 1;
  const bool whole = reply.payload.size() == text.size() &&
                     std::string_view(reply.payload).substr(0, allButLast) == text.substr(0, allButLast);
  const bool header = reply.payload.size() == kHeader && text.starts_with(reply.payload);
  const bool between = text.starts_with("ERR") && PayloadBetweenHeaderAndLastCR(text, reply.payload);
  FUZZ_CHECK(whole || header || between);
}

struct Header {
  std::string_view text;
  ReplyStatus status;
};

constexpr std::array<Header, 4> kHeaders{{
    {"OK   :", rivo::kAccepted},
    {"RBUSY:", rivo::kResetting},
    {"BBUSY:", rivo::kSettling},
    {"EBUSY:", rivo::kChangeMatching},
}};

// A reply of a + 7 bytes: header, a payload characters and a last byte,
// none of them NUL. Ending in CR, or in any other low character that stands
// for it, it decodes to its payload and the header's status. Ending in a
// digit or letter with no CR before it, it is no valid reply and is handed
// back whole.
void CheckFramedReply(std::uint8_t choice, char last, std::string_view bytes, std::size_t a) {
  std::string payload(bytes.substr(0, a));
  payload.resize(a, '0');
  for (char& c : payload) {
    if (c == '\0') c = '0';
  }
  std::string header;
  ReplyStatus status = rivo::kAccepted;
  // An error number 2 to 99, or one of the four other headers.
  const int errorNumber = choice % 128;
  if (errorNumber >= 2 && errorNumber <= 99) {
    header = "ERR" + std::string{static_cast<char>('0' + errorNumber / 10), static_cast<char>('0' + errorNumber % 10)} + ":";
    status = errorNumber;
  } else {
    const Header& known = kHeaders[choice % kHeaders.size()];
    header = known.text;
    status = known.status;
  }
  const std::string reply = header + payload + last;
  const Reply decoded = rivo::DecodeReply(reply);
  if (LowCharacter(last)) {
    FUZZ_CHECK(decoded.status == status);
    FUZZ_CHECK(decoded.payload == payload);
  } else if (payload.find(kCR) == std::string::npos) {
    FUZZ_CHECK(decoded.status == rivo::kNoValidReply);
    FUZZ_CHECK(decoded.payload == reply);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t a = data[0] % (kLargestPayload + 1);
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckAnyBytes(rest.substr(0, a + kHeader + 1));
  CheckFramedReply(data[0], kCR, rest, a);
  CheckFramedReply(data[0], data[size - 1] == '\0' ? kCR : static_cast<char>(data[size - 1]), rest, a);
  return 0;
}
