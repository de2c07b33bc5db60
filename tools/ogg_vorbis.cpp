/*
 * Encodes float frames pulled from a callback into an Ogg Vorbis file. Each chunk goes through the
 * Vorbis analysis state to become blocks, then packets, then Ogg pages written to disk. The loop
 * ends on the page marked end-of-stream, not when the input runs out, because the encoder still
 * holds delayed audio then.
 */
#include "tools/ogg_vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace tools {

void WriteOggVorbis(const std::string& path, const OggSettings& settings, size_t frames,
                    const std::function<void(float** channels, size_t from, size_t n)>& fill) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!f) throw std::runtime_error("cannot write " + path);
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, settings.channels, settings.rate, settings.quality) != 0)
    throw std::runtime_error("the Vorbis encoder refuses these settings");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  for (const auto& [tag, value] : settings.tags) vorbis_comment_add_tag(&vc, tag.c_str(), value.c_str());
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, settings.serial);
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  // The three headers must go in first and in this order; flushing them forces a page break, so
  // audio starts on a fresh page as Vorbis requires.
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page page;
  auto write_page = [&] {
    std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f.get());
    std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f.get());
  };
  while (ogg_stream_flush(&os, &page) != 0) write_page();
  constexpr size_t kChunk = 4096;
  size_t done = 0;
  bool eos = false;
  while (!eos) {
    // With 10000 frames, n runs 4096, 4096, 1808, then 0.
    const size_t n = std::min(kChunk, frames - done);
    // Writing zero frames tells the encoder the input is over, so it drains and marks its last
    // packet.
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      fill(vorbis_analysis_buffer(&vd, static_cast<int>(n)), done, n);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      // The packet argument is null because the bitrate manager hands packets out below.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
        ogg_stream_packetin(&os, &packet);
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          write_page();
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  // Teardown reverses setup, as the later states refer to the earlier ones.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (std::ferror(f.get())) throw std::runtime_error("error writing " + path);
}

}  // namespace tools
