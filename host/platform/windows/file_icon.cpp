/*
 * Turns the shell's icon for a file into PNG bytes held in memory. The icon is drawn with GDI into
 * a cleared 32-bit bitmap, which the Windows Imaging Component then encodes into a memory stream
 * that is read back into a vector. Every failure ends in an empty vector. The GDI objects and COM
 * interfaces are released by destructors; the icon handle is destroyed by hand once the drawing is
 * gone.
 */
#include "host/platform/windows/file_icon.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <wincodec.h>

namespace morvane::host::platform {

namespace {

// Releases a COM interface when it goes.
template <typename Interface>
class Held {
 public:
  Held() = default;
  ~Held() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  // A copy would release the same reference twice.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  // Lets a COM call store its result straight into the member. Nothing already held is released
  // first, so each object is filled once.
  Interface** out() { return &pointer_; }
  void** outVoid() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

// A top-down 32-bit drawing of the icon, every byte zero before it.
struct Drawing {
  HDC context = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;

  // Also cleans up after a Draw that stopped half way, hence the null checks. The order matters: a
  // bitmap cannot be deleted while it is selected into a context, so the former one goes back
  // first.
  ~Drawing() {
    if (previous != nullptr) SelectObject(context, previous);
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (context != nullptr) DeleteDC(context);
  }

  bool Draw(HICON icon, int size) {
    context = CreateCompatibleDC(nullptr);
    if (context == nullptr) return false;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = size;
    // A negative height puts the top row first in memory.
    format.bmiHeader.biHeight = -size;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap = CreateDIBSection(context, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr) return false;
    // Four bytes a pixel: a size of 32 clears 32 * 32 * 4 = 4096 bytes. Pixels the icon does not
    // touch stay at alpha zero, so transparent.
    ZeroMemory(bits, static_cast<size_t>(size) * size * 4);
    previous = SelectObject(context, bitmap);
    const bool drawn = DrawIconEx(context, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL) != 0;
    // GDI may batch its calls; the flush completes the drawing before the bitmap's memory is read.
    GdiFlush();
    return drawn;
  }
};

// Runs the steps as one chain that stops at the first failure, so no later call uses an interface
// that was not obtained. The frame is committed before the encoder, as the encoder's commit
// finishes the file.
std::vector<std::uint8_t> EncodePng(HBITMAP bitmap, int size) {
  Held<IWICImagingFactory> factory;
  Held<IWICBitmap> image;
  Held<IStream> stream;
  Held<IWICBitmapEncoder> encoder;
  Held<IWICBitmapFrameEncode> frame;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  const auto side = static_cast<UINT>(size);
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              factory.outVoid())) ||
      FAILED(factory->CreateBitmapFromHBITMAP(bitmap, nullptr, WICBitmapUseAlpha, image.out())) ||
      FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.out(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
      FAILED(frame->SetSize(side, side)) || FAILED(frame->SetPixelFormat(&format)) ||
      FAILED(frame->WriteSource(image.get(), nullptr)) || FAILED(frame->Commit()) || FAILED(encoder->Commit())) {
    return {};
  }
  STATSTG status{};
  if (FAILED(stream->Stat(&status, STATFLAG_NONAME)) || status.cbSize.QuadPart == 0) return {};
  std::vector<std::uint8_t> png(static_cast<size_t>(status.cbSize.QuadPart));
  // Encoding left the stream's position at the end of what it wrote; without going back to the
  // start the read would find nothing.
  LARGE_INTEGER start{};
  ULONG read = 0;
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr)) ||
      FAILED(stream->Read(png.data(), static_cast<ULONG>(png.size()), &read)) || read != png.size()) {
    return {};
  }
  return png;
}

}  // namespace

std::vector<std::uint8_t> RenderIconPng(const std::filesystem::path& file, int size) {
  SHFILEINFOW information{};
  if (SHGetFileInfoW(file.c_str(), 0, &information, sizeof information, SHGFI_ICON | SHGFI_LARGEICON) == 0 ||
      information.hIcon == nullptr) {
    return {};
  }
  std::vector<std::uint8_t> png;
  {
    // The scope ends the drawing, and with it the context and bitmap, before the icon is
    // destroyed.
    Drawing drawing;
    if (drawing.Draw(information.hIcon, size)) png = EncodePng(drawing.bitmap, size);
  }
  DestroyIcon(information.hIcon);
  return png;
}

}  // namespace morvane::host::platform
