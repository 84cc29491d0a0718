// Window test tool: plays a GIF with giflib as a viewer would and writes the
// picture after each frame as DIR/frame-N.png (N from 1); prints the number of
// frames and each delay in centiseconds. Exit status 1 when giflib cannot read it.
#include <png.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "support/gif_reader.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gif_frames FILE.gif DIR\n";
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  std::optional<veltrix::host::testing_support::GifMovie> movie = veltrix::host::testing_support::PlayGif(bytes);
  if (!movie) {
    std::cerr << argv[1] << ": giflib cannot read it\n";
    return 1;
  }
  std::cout << movie->frames.size();
  for (std::size_t index = 0; index < movie->frames.size(); ++index) {
    const auto& frame = movie->frames[index];
    std::cout << ' ' << frame.delayCentiseconds;
    png_image header{};
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(frame.picture.width);
    header.height = static_cast<png_uint_32>(frame.picture.height);
    header.format = PNG_FORMAT_RGB;
    std::string name = std::string(argv[2]) + "/frame-" + std::to_string(index + 1) + ".png";
    if (!png_image_write_to_file(&header, name.c_str(), 0, frame.picture.rgb.data(), 0, nullptr)) {
      std::cerr << "cannot write " << name << "\n";
      return 1;
    }
  }
  std::cout << '\n';
  return 0;
}
