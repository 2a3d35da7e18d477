#include "dialogue/platform_wording.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "dialogue/dialogue_texts.h"

namespace {

constexpr std::pair<SaveFailure, TextId> kReasons[] = {
    {SaveFailure::kNoSuchFolder, TextId::kNoSuchFolder},
    {SaveFailure::kNotAFolder, TextId::kNotAFolder},
    {SaveFailure::kNoWriteRight, TextId::kNoWriteRight},
    {SaveFailure::kReadOnlyDisk, TextId::kReadOnlyDisk},
    {SaveFailure::kDiskFull, TextId::kDiskFull},
    {SaveFailure::kQuotaExceeded, TextId::kQuotaExceeded},
    {SaveFailure::kFileIsLink, TextId::kFileIsLink},
    {SaveFailure::kNameTooLong, TextId::kNameTooLong},
    {SaveFailure::kFolderInPlace, TextId::kFolderInPlace},
    {SaveFailure::kFifoInPlace, TextId::kFifoInPlace},
    {SaveFailure::kSocketInPlace, TextId::kSocketInPlace},
    {SaveFailure::kDeviceInPlace, TextId::kDeviceInPlace},
    {SaveFailure::kWriteInterrupted, TextId::kWriteInterrupted},
    {SaveFailure::kWriteFailed, TextId::kWriteFailed},
};
consteval bool EachReasonInItsPlace() {
  if (std::size(kReasons) != kSaveFailureCount) return false;
  for (std::size_t i = 0; i < kSaveFailureCount; ++i)
    if (static_cast<std::size_t>(kReasons[i].first) != i) return false;
  return true;
}
static_assert(EachReasonInItsPlace(), "every reason once, in SaveFailure's order");

}  // namespace

PlatformWords PlatformWordsOf(const DialogueTexts& texts) {
  PlatformWords words;
  words.graphicsError = texts.Text(TextId::kGraphicsError);
  words.sizeNotice = texts.Text(TextId::kSizeNotice);
  words.pictureNotSaved = texts.Text(TextId::kPictureNotSaved);
  for (const auto& [reason, text] : kReasons)
    words.saveFailures[static_cast<std::size_t>(reason)] = texts.Text(text);
  return words;
}

const PlatformWords& RussianPlatformWords() {
  static const PlatformWords russian = PlatformWordsOf(RussianTexts());
  return russian;
}
