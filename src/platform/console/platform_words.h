#pragma once
// The words the platform itself shows, in the user's language: the platform
// chooses no language and reads no catalogue, so the program that runs on it
// hands them in, as it hands in keys. Each is a view the caller keeps alive
// for as long as the platform runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Why a file saved for the user, a picture or a graph, could not be written.
enum class SaveFailure : uint8_t {
  kNoSuchFolder,
  kNotAFolder,
  kNoWriteRight,
  kReadOnlyDisk,
  kDiskFull,
  kQuotaExceeded,
  kFileIsLink,
  kNameTooLong,
  kFolderInPlace,
  kFifoInPlace,
  kSocketInPlace,
  kDeviceInPlace,
  kWriteInterrupted,
  kWriteFailed,  // any other error
  kCount         // not a reason: how many there are
};

inline constexpr std::size_t kSaveFailureCount = static_cast<std::size_t>(SaveFailure::kCount);

struct PlatformWords {
  // Where no picture can be drawn at all, on the text screen.
  std::string_view graphicsError;
  // A terminal smaller than the screen: "%dx%d" needed, then "%dx%d" it has.
  std::string_view sizeNotice;
  // A picture could not be saved: "%s" the file, then "%s" the reason.
  std::string_view pictureNotSaved;
  std::array<std::string_view, kSaveFailureCount> saveFailures;

  std::string_view Reason(SaveFailure failure) const {
    return saveFailures[static_cast<std::size_t>(failure)];
  }
};
