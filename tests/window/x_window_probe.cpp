// Does for the real-window test what xdotool cannot: asks a window to close
// as its close button would, reads the colour of one of its pixels and saves
// a picture of it.
//
//   x_window_probe close WINDOW
//   x_window_probe pixel WINDOW X Y     prints "R G B"
//   x_window_probe shot WINDOW OUT.png
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QImage>
#include <xcb/xcb.h>

namespace {

struct Connection {
    Connection() : c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c)) {
            std::fprintf(stderr, "cannot connect to the X server\n");
            std::exit(1);
        }
    }
    ~Connection() { xcb_disconnect(c); }
    xcb_connection_t* c;
};

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

int Close(xcb_connection_t* c, xcb_window_t window)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(c, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    // A round trip, so the server has acted on the request before this
    // connection closes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return 0;
}

// The window's contents as the screen shows them (32-bit pixels of a 24-bit
// visual, blue in the lowest byte).
QImage Grab(xcb_connection_t* c, xcb_window_t window)
{
    ReplyPtr<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                                &std::free);
    if (!geometry)
        return {};
    ReplyPtr<xcb_get_image_reply_t> image(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width,
                                          geometry->height, ~0u),
                            nullptr),
        &std::free);
    const int width = geometry->width;
    const int height = geometry->height;
    if (!image || image->depth != 24 || xcb_get_image_data_length(image.get()) != width * height * 4)
        return {};
    QImage copy(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::memcpy(copy.scanLine(y), xcb_get_image_data(image.get()) + y * width * 4, width * 4);
    return copy;
}

int Usage()
{
    std::fprintf(stderr, "usage: x_window_probe close WINDOW | pixel WINDOW X Y | shot WINDOW OUT.png\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[2], nullptr, 0));
    Connection x;
    if (command == "close" && argc == 3)
        return Close(x.c, window);
    if (command == "pixel" && argc == 5) {
        const QImage image = Grab(x.c, window);
        const int px = std::atoi(argv[3]);
        const int py = std::atoi(argv[4]);
        if (image.isNull() || !image.valid(px, py)) {
            std::fprintf(stderr, "no pixel %d,%d in window %s\n", px, py, argv[2]);
            return 1;
        }
        const QRgb colour = image.pixel(px, py);
        std::printf("%d %d %d\n", qRed(colour), qGreen(colour), qBlue(colour));
        return 0;
    }
    if (command == "shot" && argc == 4) {
        const QImage image = Grab(x.c, window);
        if (image.isNull() || !image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
            std::fprintf(stderr, "cannot save a picture of window %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    return Usage();
}
