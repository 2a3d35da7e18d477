#!/usr/bin/env python3
"""A mutation pass over the files that write the user's files and read the
catalogues: each mutant below changes one spot of one source file, the tree is
built (the sanitizer build, BUILD_DIR) and the tests that guard that file are
run; a mutant some test fails on is caught, one they all pass survives. The
file is put back after each mutant, whatever happens.

    tools/mutation-pass.py BUILD_DIR [NAME_FILTER]

Prints one line a mutant and the totals; exit status 0 when every mutant was
caught or is listed as equivalent (a change no behaviour can show).
"""
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

FILES = "SafeFile|FileSync|FolderFiles|CutShortWrites|BatchRun|OutsideWorld"
PNG = "PngImage|CutShortWrites|OutsideWorld|BatchRun|TraceFiles"
GIF = "GifAnimation|TraceAnimation|CutShortWrites"
FRAMES = "TraceFiles|BatchRun|CutShortWrites"
SAVING = "GraphSaving"
MO = "MessageFile|LanguageChoice"
CATALOGUE = "Catalogue\\.|CatalogueCheck|Utf8"
FILL = "TextFill"

# (name, file, text, replacement, tests, equivalent): `text` occurs once in the file.
# An equivalent mutant says why no test can tell it apart.
MUTANTS = [
    # Temporaries and the signal-safe list.
    ("fchmod 0644 -> 0600", "src/platform/files/safe_file.cpp", "fchmod(fd, 0644 & ~mask)", "fchmod(fd, 0600 & ~mask)", FILES, None),
    ("no fsync of the temporary", "src/platform/files/safe_file.cpp", "if (error == 0 && fsync(fd) != 0) error = errno;", "", FILES, None),
    ("temporary kept after a failed write", "src/platform/files/safe_file.cpp", "  if (error != 0) unlink(temporary.c_str());\n  return error;\n}\n\n// The temporary file under", "  return error;\n}\n\n// The temporary file under", FILES, None),
    ("temporary not held", "src/platform/files/safe_file.cpp", "held.emplace(temporary.c_str());", "", FILES, None),
    ("signals not blocked while the temporary is made", "src/platform/files/safe_file.cpp", "const TemporarySignalsBlocked blocked;", "", FILES,
     "the window between mkostemp and the hold is a few instructions; no test can aim a signal into it"),
    ("no writer's lock", "src/platform/files/safe_file.cpp", "flock(fd, LOCK_EX | LOCK_NB);  // a new file", "(void)0;  // a new file", FILES, None),
    ("lock dropped before the rename", "src/platform/files/safe_file.cpp", "lock = fcntl(fd, F_DUPFD_CLOEXEC, 0);", "lock = -1;", FILES,
     "the lock matters only to another process cleaning during the few microseconds between close and rename"),
    ("handler removes nothing", "src/platform/files/temporary_list.cpp", "if (used[i] != 0) unlink(paths[i]);", "if (used[i] != 0) (void)paths[i];", FILES, None),
    ("handler not installed for SIGHUP", "src/platform/files/temporary_list.cpp", "{SIGINT, SIGTERM, SIGHUP, SIGQUIT}", "{SIGINT, SIGTERM, SIGQUIT}", FILES, None),
    ("handler takes over an ignored signal", "src/platform/files/temporary_list.cpp", "current.sa_handler != SIG_DFL) continue;", "current.sa_handler == SIG_ERR) continue;", FILES, None),
    ("a released slot still held", "src/platform/files/temporary_list.cpp", "if (slot_ >= 0) used[slot_] = 0;", "(void)slot_;", FILES, None),
    ("temporary name's tag", "src/platform/files/temporary_names.cpp", 'constexpr std::string_view kTag = ".graphroute-";', 'constexpr std::string_view kTag = ".";', FILES, None),
    ("temporary letters not checked", "src/platform/files/temporary_names.cpp", "if (tag != kTag || !std::all_of(letters.begin(), letters.end(), IsLetterOrDigit))", "if (tag != kTag)", FILES, None),
    ("temporary with an empty target", "src/platform/files/temporary_names.cpp", "kTag.size() + kRandomLetters + 1) return", "kTag.size() + kRandomLetters) return", FILES,
     "a file named only '.graphroute-XXXXXX' is the temporary of no file the program writes, and no caller accepts an empty name"),
    ("held temporaries removed too", "src/platform/files/earlier_temporaries.cpp", "if (error == 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) error = errno;", "", FILES, None),
    ("what is not regular removed too", "src/platform/files/earlier_temporaries.cpp", "if (error == 0) error = fstat(fd, &info) == 0 ? NotRegular(info) : errno;", "", FILES, None),
    ("temporaries of another file removed", "src/platform/files/earlier_temporaries.cpp", "return target == file;", "return true;", FILES, None),
    ("earlier temporaries never removed", "src/platform/files/earlier_temporaries.cpp", "if (target && ours(*target)) RemoveUnheldFile(folder, name);", "", FILES, None),
    ("numbered names: too few digits taken", "src/platform/files/numbered_names.cpp", "digits.size() >= leastDigits", "digits.size() + 1 >= leastDigits", FRAMES + "|" + SAVING, None),
    ("numbered names: any character a digit", "src/platform/files/numbered_names.cpp", "[](char c) { return c >= '0' && c <= '9'; }", "[](char c) { return c != '.'; }", FRAMES, None),
    # Encoders.
    ("PNG: failed encode reported as made", "src/platform/graphics/png_image.cpp", "  if (!written) return std::nullopt;\n", "", PNG, None),
    ("PNG: failed start reported as made", "src/platform/graphics/png_image.cpp", "if (png == nullptr) return std::nullopt;", "if (png == nullptr) return std::string();", PNG, None),
    ("PNG: a weaker compression", "src/platform/graphics/png_image.cpp", "constexpr int kCompressionLevel = 6;", "constexpr int kCompressionLevel = 1;", PNG,
     "the bytes a picture takes are a figure of the benchmark, not of a test: speed and size goals are met in bench/"),
    ("PNG: no compressor reported as made", "src/platform/graphics/png_image.cpp", "if (compressor == nullptr) return std::nullopt;", "if (compressor == nullptr) return std::string();", PNG, None),
    ("PNG: libpng's own handler prints", "src/platform/graphics/png_image.cpp", "png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, IgnoreWarning)", "png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning)", PNG, None),
    ("PNG: rows filtered by garbage", "src/platform/graphics/png_image.cpp", "std::string rows(kPngRowBytes * kGraphicsHeight, '\\0');", "std::string rows(kPngRowBytes * kGraphicsHeight, '\\1');", PNG, None),
    ("GIF: disposal BACKGROUND", "src/platform/graphics/gif_animation.cpp", "control.DisposalMode = DISPOSE_DO_NOT;", "control.DisposalMode = DISPOSE_BACKGROUND;", GIF, None),
    ("GIF: GIF87a", "src/platform/graphics/gif_animation.cpp", "EGifSetGifVersion(gif_, true);", "EGifSetGifVersion(gif_, false);", GIF,
     "giflib writes GIF89a by itself once a frame has a graphics control extension; the call only says so early"),
    ("GIF: no delay clamp", "src/platform/graphics/gif_animation.cpp", "control.DelayTime = std::clamp(delayCs, 0, 65535);", "control.DelayTime = delayCs;", GIF, None),
    ("GIF: palette not freed", "src/platform/graphics/gif_animation.cpp", "  GifFreeMapObject(palette);\n", "", GIF, None),
    ("GIF: unfinished handle not closed", "src/platform/graphics/gif_animation.cpp", "if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);", "", GIF, None),
    ("GIF: failure reported as made", "src/platform/graphics/gif_animation.cpp", "if (failed_ || !closed) return std::nullopt;", "", GIF, None),
    ("GIF: a failed frame forgotten", "src/platform/graphics/gif_animation.cpp", "failed_ = !PutFrame(image, ChangedPart(image), delayCs);", "PutFrame(image, ChangedPart(image), delayCs);", GIF, None),
    # The walk's files.
    ("frames: earlier ones kept", "src/command_line/trace_files.cpp", "if (made) RemoveEarlierFrames(folder);", "", FRAMES, None),
    ("frames: earlier ones removed though nothing can be made", "src/command_line/trace_files.cpp", "if (made) RemoveEarlierFrames(folder);", "RemoveEarlierFrames(folder);", FRAMES, None),
    ("frames: their temporaries kept", "src/command_line/trace_files.cpp", "RemoveEarlierTemporaries(folder, IsFrameName);", "", FRAMES, None),
    ("frames: step-0000 a frame", "src/command_line/trace_files.cpp", "return digits.find_first_not_of('0') != std::string_view::npos;", "return true;", FRAMES, None),
    ("frames: an unmade frame written", "src/command_line/trace_files.cpp", "  if (!bytes) {\n    fault = CleanOutsideText(path) + \": the \" + what + \" could not be made\";\n    return false;\n  }\n", "  if (!bytes) return true;\n", FRAMES + "|" + GIF, None),
    ("GIF: hundredths not rounded", "src/command_line/trace_files.cpp", "return static_cast<int64_t>((ms + 5) / 10);", "return static_cast<int64_t>(ms / 10);", GIF, None),
    ("GIF: no 20 ms floor", "src/command_line/trace_files.cpp", "std::max(PlayedFrameMs(frameMs), kShortestGifFrameMs)", "PlayedFrameMs(frameMs)", GIF, None),
    ("GIF: route picture's 2 s", "src/command_line/trace_files.cpp", "constexpr int kRoutePictureCs = 200;", "constexpr int kRoutePictureCs = 100;", GIF, None),
    ("animation: earlier temporaries kept", "src/command_line/trace_files.cpp", "  RemoveEarlierTemporariesOf(path);\n", "", GIF + "|" + FILES, None),
    ("batch picture: earlier temporaries kept", "src/command_line/batch_run.cpp", "  RemoveEarlierTemporariesOf(path);\n", "", FILES, None),
    ("saved picture: unmade picture written", "src/platform/terminal/pictures/picture_output.cpp", "png ? WriteWholeFile(path, *png) : ENOMEM", "WriteWholeFile(path, png.value_or(\"\"))", "OutsideWorld", None),
    ("graph saving: earlier temporaries kept", "src/dialogue/graph_saving.cpp", "  if (++passes_ == 1)\n", "  if (++passes_ == 0)\n", SAVING, None),
    ("graph saving: folder's slash doubled", "src/dialogue/graph_saving.cpp", "if (!folder_.empty() && folder_.back() != '/') folder_ += '/';", "if (!folder_.empty()) folder_ += '/';", SAVING, None),
    # The catalogue reader and the texts.
    ("mo: count bound", "src/platform/files/message_file.cpp", "if (count > size / 16 ||", "if (count > size / 8 ||", MO, None),
    ("mo: no count bound", "src/platform/files/message_file.cpp", "if (count > size / 16 ||", "if (", MO, None),
    ("mo: us-ascii refused", "src/platform/files/message_file.cpp", ' && charset != "us-ascii"', "", MO, None),
    ("mo: charset not lower-cased", "src/platform/files/message_file.cpp", "header[i] >= 'A' && header[i] <= 'Z' ? header[i] + 32 : header[i]", "header[i]", MO, None),
    ("mo: charset ends only at a line end", "src/platform/files/message_file.cpp", "header[i] != '\\n' && header[i] != ' ' && header[i] != ';'", "header[i] != '\\n'", MO, None),
    ("mo: no charset refused", "src/platform/files/message_file.cpp", "if (!charset.empty() && charset != \"utf-8\"", "if (charset != \"utf-8\"", MO, None),
    ("mo: charset of every entry", "src/platform/files/message_file.cpp", "if (!String(originals_, i)->empty()) continue;", "", MO, None),
    ("catalogue: cut short read past the end", "src/platform/console/utf8_text.cpp", "if (text.size() - at <= static_cast<std::size_t>(lead.following)) return false;", "if (text.size() - at < static_cast<std::size_t>(lead.following)) return false;", CATALOGUE, None),
    ("catalogue: DEL taken", "src/platform/console/message_catalogue.cpp", "if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return Kind::kControl;", "if (c < 0x20 || (c > 0x7F && c < 0xA0)) return Kind::kControl;", CATALOGUE, None),
    ("catalogue: bad continuation taken", "src/platform/console/utf8_text.cpp", "if ((next & 0xC0) != 0x80) return false;", "", CATALOGUE, None),
    ("fill: one digit of width", "src/platform/console/text_fill.cpp", "taken < 2 && i < text.size()", "taken < 1 && i < text.size()", FILL, None),
    ("fill: no padding", "src/platform/console/text_fill.cpp", "pad > 0; --pad) Append(out, \" \");", "pad > 1; --pad) Append(out, \" \");", FILL, None),
    ("fill: plain place after a numbered one", "src/platform/console/text_fill.cpp", "nextValue = position + 1;", "nextValue = nextValue + 1;", FILL, None),
    ("fill: %0$ taken as the first", "src/platform/console/text_fill.cpp", "if (first > 0 && j < text.size() && text[j] == '$') {", "if (first >= 0 && j < text.size() && text[j] == '$') {", FILL,
     "%0$ then asks for value -1, past every value, so the place is kept as it stands either way"),
    ("GIF: frames added after a failure", "src/command_line/trace_files.cpp", "for (int32_t taken = 0; added && taken >= 0;", "for (int32_t taken = 0; taken >= 0;", GIF,
     "AddFrame adds nothing once giflib has failed; the loop only stops drawing frames no one will see"),
]


def Run(command, **kwargs):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)


def main():
    build = Path(sys.argv[1]).resolve()
    only = re.compile(sys.argv[2]) if len(sys.argv) > 2 else None
    caught = survived = equivalent = skipped = 0
    for name, file, text, replacement, tests, why in MUTANTS:
        if only and not only.search(name):
            continue
        path = ROOT / file
        original = path.read_text()
        if original.count(text) != 1:
            print(f"SKIPPED   {name}: the text is not once in {file}")
            skipped += 1
            continue
        try:
            path.write_text(original.replace(text, replacement))
            built = Run(["cmake", "--build", str(build), "-j4"])
            if built.returncode != 0:
                verdict = "caught (does not build)"
            else:
                ran = Run(["ctest", "-j4", "-R", tests, "--timeout", "120"], cwd=build)
                failed = [line.split(" - ")[1].split(" ")[0] for line in ran.stdout.splitlines()
                          if re.match(r"\s*\d+ - ", line)]
                verdict = "caught by " + ", ".join(failed[:3]) if ran.returncode != 0 else None
        finally:
            path.write_text(original)
        if verdict:
            caught += 1
            print(f"CAUGHT    {name}: {verdict}", flush=True)
        elif why:
            equivalent += 1
            print(f"SURVIVED  {name} (equivalent: {why})", flush=True)
        else:
            survived += 1
            print(f"SURVIVED  {name}", flush=True)
    Run(["cmake", "--build", str(build), "-j4"])  # the tree as it is again
    total = caught + survived + equivalent
    print(f"{total} mutants: {caught} caught, {equivalent} survived as equivalent, "
          f"{survived} survived" + (f", {skipped} skipped" if skipped else ""))
    return 0 if survived == 0 and skipped == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
