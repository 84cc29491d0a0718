// The 3MF package: the CRC-32 and the layout of the stored ZIP, read back by a
// reader of the test's own, the package's parts, and the placement on the plate.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gen/gen_program.h"
#include "gen_test_support.h"
#include "meshfile/three_mf.h"
#include "meshfile/zip_writer.h"

namespace veltrix::gen {
namespace {

using namespace meshfile;

using testing_support::Occurrences;
using testing_support::Uint16At;
using testing_support::Uint32At;

// The check values of the CRC-32 used by ZIP, PNG and Ethernet.
TEST(Crc32, GivesTheStandardCheckValues) {
  const struct {
    const char* text;
    std::uint32_t crc;
  } cases[] = {{"", 0}, {"a", 0xE8B7BE43}, {"123456789", 0xCBF43926}};
  for (const auto& c : cases) EXPECT_EQ(Crc32(c.text), c.crc) << c.text;
}

// Entries found through the end record and the central directory, each checked
// against its local header: stored, same sizes and CRC, the data as given.
std::map<std::string, std::string> ReadStoredZip(const std::string& archive) {
  // The end record is 22 bytes when the archive has no comment, so it is looked for at that
  // distance from the end and not searched for. Its fields used here are the entry count at 10,
  // the directory's size at 12 and its offset at 16.
  std::map<std::string, std::string> entries;
  const std::size_t end = archive.size() - 22;
  EXPECT_EQ(Uint32At(archive, end), 0x06054B50u);
  const std::size_t count = Uint16At(archive, end + 10);
  std::size_t at = Uint32At(archive, end + 16);
  // The directory must end exactly where the end record begins, with no bytes between them.
  EXPECT_EQ(at + Uint32At(archive, end + 12), end);
  for (std::size_t index = 0; index < count; ++index) {
    EXPECT_EQ(Uint32At(archive, at), 0x02014B50u);
    EXPECT_EQ(Uint16At(archive, at + 10), 0) << "stored";
    const std::uint32_t crc = Uint32At(archive, at + 16);
    const std::uint32_t size = Uint32At(archive, at + 24);
    // Stored data is not compressed, so the compressed size at 20 and the plain size at 24 are the
    // same number.
    EXPECT_EQ(Uint32At(archive, at + 20), size);
    const std::size_t nameLength = Uint16At(archive, at + 28);
    const std::size_t local = Uint32At(archive, at + 42);
    const std::string name = archive.substr(at + 46, nameLength);
    EXPECT_EQ(Uint32At(archive, local), 0x04034B50u);
    EXPECT_EQ(Uint32At(archive, local + 14), crc) << name;
    EXPECT_EQ(Uint32At(archive, local + 22), size) << name;
    EXPECT_EQ(archive.substr(local + 30, nameLength), name);
    // The local header is 30 bytes, then come the name and an extra field whose length is at 28.
    // The data starts after both, so a padded local header is read correctly too.
    const std::string data = archive.substr(local + 30 + nameLength + Uint16At(archive, local + 28), size);
    EXPECT_EQ(Crc32(data), crc) << name;
    entries[name] = data;
    // The step to the next directory record counts the 46 fixed bytes and the name alone. It takes
    // for granted that directory records carry no extra field or comment; with one, the signature
    // check of the next record would fail.
    at += 46 + nameLength;
  }
  return entries;
}

TEST(StoredZip, HoldsEveryEntryAsGiven) {
  // The second entry gives its length of 3 explicitly, since its first byte is zero and a plain
  // literal would end there. The third is empty and must still have its own headers.
  const std::vector<ZipEntry> given = {{"a.txt", "alpha\n"}, {"folder/b.bin", std::string("\0\xFF\x01", 3)}, {"c", ""}};
  const std::map<std::string, std::string> read = ReadStoredZip(StoredZip(given));
  // The map keeps one value per name, so an entry lost, or written twice in place of another,
  // shows up as a smaller count here.
  ASSERT_EQ(read.size(), given.size());
  for (const ZipEntry& entry : given) EXPECT_EQ(read.at(entry.name), entry.bytes) << entry.name;
}

TEST(Crc32, CarriedOnOverPiecesIsTheWholeTextsCrc) {
  const std::string text = "The quick brown fox jumps over the lazy dog";
  // The cuts at 0 and at the full length leave one piece empty. They hold because the CRC of no
  // bytes is 0 and carrying on over nothing changes nothing.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{20}, text.size()}) {
    EXPECT_EQ(Crc32Continued(Crc32(text.substr(0, cut)), text.substr(cut)), 0x414FA339u) << cut;
  }
}

TEST(StoredZip, ItsLengthIsKnownFromTheNamesAndSizes) {
  // The 70000 bytes of the second entry do not fit in 16 bits, so a size narrowed on the way would
  // give a wrong length.
  const std::vector<ZipEntry> given = {{"a.txt", "alpha\n"}, {"folder/b.bin", std::string(70000, 'b')}, {"c", ""}};
  std::vector<std::pair<std::string, std::uint64_t>> sizes;
  for (const ZipEntry& entry : given) sizes.emplace_back(entry.name, entry.bytes.size());
  EXPECT_EQ(StoredZipLength(sizes), StoredZip(given).size());
}

TEST(ThreeMfPackage, HoldsOneModelInMillimetresWithoutDegenerateTriangles) {
  IndexedMesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // The first four faces are a closed tetrahedron. The fifth names vertex 1 twice and has no area,
  // so it must be dropped, leaving four triangles in the count below.
  mesh.faces = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}, {1, 1, 2}};
  const std::map<std::string, std::string> parts = ReadStoredZip(ThreeMfBytes(mesh));
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_NE(parts.at("[Content_Types].xml").find("Extension=\"model\""), std::string::npos);
  EXPECT_NE(parts.at("_rels/.rels").find("Target=\"/3D/3dmodel.model\""), std::string::npos);
  const std::string& model = parts.at("3D/3dmodel.model");
  EXPECT_NE(model.find("unit=\"millimeter\""), std::string::npos);
  // The blank after the tag name matters in these counts: "<triangle" without it would also match
  // the enclosing "<triangles>".
  EXPECT_EQ(Occurrences(model, "<object "), 1u);
  EXPECT_NE(model.find("type=\"model\""), std::string::npos);
  EXPECT_EQ(Occurrences(model, "<vertex "), 4u);
  EXPECT_EQ(Occurrences(model, "<triangle "), 4u);
  EXPECT_NE(model.find("<triangle v1=\"0\" v2=\"2\" v3=\"1\"/>"), std::string::npos);
  EXPECT_EQ(model.find("v1=\"1\" v2=\"1\""), std::string::npos);
}

// The object's own colour (pindex) is its first triangle's, among the colours used in palette order.
TEST(ThreeMfPackage, GivesTheObjectTheMaterialOfItsFirstTriangle) {
  IndexedMesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  mesh.faces = {{0, 2, 1}, {0, 1, 3}, {1, 2, 3}, {0, 3, 2}};
  // The colours used, in palette order, are 4, 9 and 12, which gives three materials numbered 0, 1
  // and 2. The first triangle has colour 9, so both the object's pindex and that triangle's p1 are
  // 1.
  const MeshColours colours{{9, 4, 4, 12}, {}};
  const std::string model = ReadStoredZip(ThreeMfBytes(mesh, &colours)).at("3D/3dmodel.model");
  EXPECT_EQ(Occurrences(model, "<base "), 3u);
  EXPECT_NE(model.find("<object id=\"1\" type=\"model\" pid=\"2\" pindex=\"1\">"), std::string::npos) << model;
  EXPECT_NE(model.find("<triangle v1=\"0\" v2=\"2\" v3=\"1\" pid=\"2\" p1=\"1\"/>"), std::string::npos) << model;
}

// A strip of `faces` triangles over rows of 300 vertices.
IndexedMesh GridMesh(std::uint32_t faces) {
  // The count must be even for the indices to fit: 200000 faces give 100002 vertices, and the last
  // face ends on 99999 + 2 = 100001. Neighbouring faces come in equal pairs, but the three corners
  // of a face always differ, so none is dropped as degenerate.
  IndexedMesh mesh;
  for (std::uint32_t v = 0; v < faces / 2 + 2; ++v) {
    const std::uint32_t row = v / 300;
    mesh.vertices.push_back({static_cast<Float32>(v % 300) * 0.37F, static_cast<Float32>(row) * 1.1F, 0.5F});
  }
  for (std::uint32_t f = 0; f < faces; ++f) mesh.faces.push_back({f / 2, f / 2 + 1, f / 2 + 2});
  return mesh;
}

// The package streamed: handed on in blocks as it is written, never whole, the
// same bytes for every thread count, its length the one measured first, and
// read back with every CRC and size right.
TEST(ThreeMfPackage, StreamsInBlocksTheSameForEveryThreadCount) {
  const IndexedMesh mesh = GridMesh(200000);
  // Every tenth face in a second colour.
  MeshColours painted{std::vector<ColourIndex>(mesh.faces.size(), 4), {}};
  // Colour 4 becomes material 0 and colour 9 material 1, so the 20000 faces painted here are the
  // ones counted by p1="1" below.
  for (std::size_t f = 0; f < painted.faces.size(); f += 10) painted.faces[f] = 9;
  const MeshColours& colours = painted;
  // The null pointer is the run without colours, in which no triangle may name a material. The
  // reference package starts afresh for each of the two.
  for (const MeshColours* coloured : {static_cast<const MeshColours*>(nullptr), &colours}) {
    std::string first;
    for (const int jobs : {1, 8}) {
      // The plan is made before anything is written and from the same mesh and colours as the
      // writing. The sizes it foretells are compared with what came out.
      const ThreeMfPlan plan = PlanThreeMf(mesh, coloured, jobs);
      std::string package;
      std::size_t blocks = 0;
      std::size_t largest = 0;
      // The receiver copies each block, which is handed over as a view, and returns 0; Finish must
      // then give 0 as well.
      ByteStream stream(
          [&](std::string_view block) {
            package += block;
            largest = std::max(largest, block.size());
            ++blocks;
            return 0;
          },
          jobs);
      WriteThreeMf(mesh, coloured, plan, stream);
      ASSERT_EQ(stream.Finish(), 0);
      EXPECT_EQ(package.size(), plan.packageBytes);
      // More than four blocks, and none as large as a quarter of the package: together they show
      // that it was not gathered whole and handed over at the end.
      EXPECT_GT(blocks, 4u) << "jobs " << jobs;
      EXPECT_LT(largest, package.size() / 4) << "jobs " << jobs;
      const std::string model = ReadStoredZip(package).at("3D/3dmodel.model");
      EXPECT_EQ(model.size(), plan.model.bytes);
      EXPECT_EQ(Occurrences(model, "<vertex "), mesh.vertices.size());
      EXPECT_EQ(Occurrences(model, "<triangle "), mesh.faces.size());
      EXPECT_EQ(Occurrences(model, "p1=\"1\""), coloured ? mesh.faces.size() / 10 : 0) << "jobs " << jobs;
      // The package from one job is the reference for the one from eight. Comparing inside
      // EXPECT_TRUE keeps a failure from printing both packages.
      if (first.empty()) first = package;
      EXPECT_TRUE(package == first) << "jobs " << jobs;
    }
    EXPECT_TRUE(first == ThreeMfBytes(mesh, coloured));
  }
}

// Keeps the numeric lines of a report by key and leaves out the yes and no answers, which
// std::stod would throw on. It relies on every line having the form "key: value".
std::map<std::string, double> NumbersOfReport(const std::string& text) {
  std::map<std::string, double> numbers;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(": ");
    const std::string value = line.substr(colon + 2);
    if (value != "yes" && value != "no") numbers[line.substr(0, colon)] = std::stod(value);
  }
  return numbers;
}

// Resting on the plate and centred on it, at any size.
TEST(ThreeMfPackage, StandsOnTheBuildPlateCentred) {
  testing_support::ScratchDirectory scratch;
  // The first pass adds no arguments and keeps the figure's own size; the second scales it to 60.
  for (const std::vector<std::string>& size : {std::vector<std::string>{}, {"--size", "60"}}) {
    std::vector<std::string> arguments = {"--shape", "2",  "--iterations",       "2", "--turn", "10,20,30",
                                          "--stats", "-o", scratch.File("p.3mf")};
    arguments.insert(arguments.end(), size.begin(), size.end());
    std::ostringstream out, errors;
    ASSERT_EQ(RunGen(arguments, out, errors), kExitSuccess) << errors.str();
    const std::map<std::string, double> report = NumbersOfReport(out.str());
    EXPECT_EQ(report.at("min z"), 0.0);
    EXPECT_GT(report.at("max z"), 0.0);
    // The tolerance grows with the height of the figure, so the same check serves both sizes: a
    // height of 50 allows 0.0005.
    EXPECT_NEAR(report.at("min x"), -report.at("max x"), 1e-5 * report.at("max z"));
    EXPECT_NEAR(report.at("min y"), -report.at("max y"), 1e-5 * report.at("max z"));
  }
}

}  // namespace
}  // namespace veltrix::gen
