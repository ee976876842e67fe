// Zip archives made by the zip writer, read back by real zip tools.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "frontends/web/zip_writer.h"
#include "support/work_folder.h"

namespace {

namespace fs = std::filesystem;
using web::Bytes;

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Read as binary, so the bytes compare exactly. A file that cannot be opened reads as empty.
std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The archive as the page puts it together: header, data, header, data,
// ..., directory.
void writeZip(const fs::path& file, const std::map<std::string, Bytes>& entries) {
    // Zip's classic time field counts in steps of two seconds, so the even 58 comes back
    // unchanged.
    web::ZipWriter zip({2024, 5, 17, 13, 45, 58});
    std::ofstream out(file, std::ios::binary);
    const auto put = [&out](const Bytes& bytes) {
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    };
    // The map hands out the entries sorted by name, which is the order the Python listing below
    // expects.
    for (const auto& [name, data] : entries) {
        put(zip.entry(name, data));
        put(data);
    }
    // The directory describes the entries before it, so finish() comes after the last of them. The
    // stream closes on return, and the tools then see the whole file.
    put(zip.finish());
    ASSERT_FALSE(zip.failed());
}

std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    // fread gives 0 at the end of the output, which ends the loop; a short read is simply
    // appended.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, n);
    }
    const int status = pclose(pipe);
    // A failed command adds its status to the text, so a comparison fails and shows why. This is
    // the raw wait status: on Linux exit code 1 appears as 256.
    return status == 0 ? output : output + "\nexit status " + std::to_string(status);
}

std::map<std::string, Bytes> sampleEntries() {
    Bytes binary;
    for (int i = 0; i < 256 * 3; ++i) {
        // As 7 is odd, each run of 256 steps meets every byte value once, zero and line ends
        // included; i = 37 gives 259, stored as 3.
        binary.push_back(static_cast<std::uint8_t>(i * 7));
    }
    std::string large;
    // About 1.8 million bytes in all, well beyond what a 16-bit size could hold.
    for (int i = 0; i < 40000; ++i) {
        large += "sphere { <" + std::to_string(i) + ".000000, -0.000000, 1.5>, 1 }\n";
    }
    return {{"TRVX.inc", bytesOf("#declare Kolor = 1;\n")},
            {"TRVX000.pov", bytesOf(large)},
            {"TRVX001.pov", binary},
            {"EMPTY.v", {}}};
}

TEST(ZipWriter, Crc32HasTheCheckValueOfTheStandardPolynomial) {
    // The published check value for the CRC-32 that zip uses, taken over these nine digits.
    EXPECT_EQ(web::crc32(bytesOf("123456789")), 0xCBF43926u);
    // With no bytes the starting value and the final inversion cancel out.
    EXPECT_EQ(web::crc32({}), 0u);
}

TEST(ZipWriter, PythonsZipfileReadsBackEveryEntryByteForByte) {
    const torvex::testing::WorkFolder folder("zip");
    const fs::path zip = folder.path() / "TRVX.zip";
    const std::map<std::string, Bytes> entries = sampleEntries();
    writeZip(zip, entries);
    // testzip checks every CRC; the rest extracts what the archive holds.
    const std::string script =
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "for i in z.infolist():\n"
        "    assert i.compress_type == zipfile.ZIP_STORED\n"
        "    print(i.filename, i.date_time, oct(i.external_attr >> 16))\n"
        "z.extractall(sys.argv[2])\n";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // Python starts.
    std::ofstream(folder.path() / "check.py") << script;
    const fs::path out = folder.path() / "out";
    const std::string listing = commandOutput("python3 '" + (folder.path() / "check.py").string() +
                                              "' '" + zip.string() + "' '" + out.string() + "'");
    // An exact match also shows that the script exited with 0, since commandOutput would have
    // added a status. 0o100644 is a regular file that its owner may write and everyone may read.
    EXPECT_EQ(listing,
              "EMPTY.v (2024, 5, 17, 13, 45, 58) 0o100644\n"
              "TRVX.inc (2024, 5, 17, 13, 45, 58) 0o100644\n"
              "TRVX000.pov (2024, 5, 17, 13, 45, 58) 0o100644\n"
              "TRVX001.pov (2024, 5, 17, 13, 45, 58) 0o100644\n");
    // Compares the extracted files with the bytes put in, which checks the content apart from the
    // archive's own CRCs.
    for (const auto& [name, data] : entries) {
        EXPECT_EQ(readWhole(out / name), std::string(data.begin(), data.end())) << name;
    }
}

TEST(ZipWriter, UnzipFindsNoErrorInTheArchive) {
    const torvex::testing::WorkFolder folder("zip");
    const fs::path zip = folder.path() / "TRVX.zip";
    writeZip(zip, sampleEntries());
    // -t checks the entries without extracting them. The report names the archive's path, which
    // differs between runs, so the test looks for phrases in it.
    const std::string report = commandOutput("unzip -t '" + zip.string() + "'");
    EXPECT_NE(report.find("No errors detected in compressed data"), std::string::npos) << report;
    EXPECT_NE(report.find("testing: TRVX000.pov"), std::string::npos) << report;
}

}  // namespace
