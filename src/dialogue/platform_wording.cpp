#include "dialogue/platform_wording.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "platform/console/message_catalogue.h"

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

const PlatformWords& RussianPlatformWords() {
  static const PlatformWords words = [] {
    PlatformWords russian;
    russian.graphicsError = kRussianTexts[static_cast<int>(TextId::kGraphicsError)];
    russian.sizeNotice = kRussianTexts[static_cast<int>(TextId::kSizeNotice)];
    russian.pictureNotSaved = kRussianTexts[static_cast<int>(TextId::kPictureNotSaved)];
    for (const auto& [reason, text] : kReasons)
      russian.saveFailures[static_cast<std::size_t>(reason)] =
          kRussianTexts[static_cast<int>(text)];
    return russian;
  }();
  return words;
}

PlatformWords PlatformWordsNow() {
  PlatformWords words;
  words.graphicsError = ScreenText(TextId::kGraphicsError);
  words.sizeNotice = NoticeText(TextId::kSizeNotice);
  words.pictureNotSaved = NoticeText(TextId::kPictureNotSaved);
  for (const auto& [reason, text] : kReasons)
    words.saveFailures[static_cast<std::size_t>(reason)] = NoticeText(text);
  return words;
}
