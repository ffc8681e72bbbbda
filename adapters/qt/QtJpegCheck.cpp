#include "adapters/qt/QtJpegCheck.h"

#include <csetjmp>
#include <cstdio>   // before jpeglib.h, which uses FILE
#include <jerror.h> // the codes of libjpeg's messages
#include <jpeglib.h>
#include <vector>

namespace {

// libjpeg reports an error by calling back; this one returns to the check instead of ending the
// process, and notes the warnings that mean the coded data ended before the image did.
struct JpegCheck {
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    bool cut = false;
};

void JpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegCheck*>(info->err)->failed, 1);
}

void JpegMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_HIT_MARKER || code == JWRN_JPEG_EOF))
        reinterpret_cast<JpegCheck*>(info->err)->cut = true;
}

} // namespace

// Decoded at an eighth of its size: the coded data is read in full, the pixels barely made.
bool QtJpegCovered(const QByteArray& bytes) {
    JpegCheck check;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&check.errors);
    check.errors.error_exit = JpegFailed;
    check.errors.emit_message = JpegMessage;
    if (setjmp(check.failed)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = 8;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(info.output_width) * info.output_components);
    JSAMPROW rows[] = {row.data()};
    while (!check.cut && info.output_scanline < info.output_height)
        jpeg_read_scanlines(&info, rows, 1);
    if (!check.cut) jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !check.cut;
}
