#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "foundation/platform/locale_text.h"
#include "foundation/platform/network.h"
#include "tests/foundation/strings.h"
#include "tests/support/host_test.h"
#include "tests/support/locale.h"

// The macros of X11 clash with the test framework's names, so it comes last.
#include <gtk/gtk.h>

#include "foundation/platform/window.h"

namespace {

using Platform = FoundationTest;

TEST_F(Platform, ATextIsConvertedIfTheLocaleCanHoldItAndElseCopied) {
  const TurkishLocale locale;
  EXPECT_EQ(Taken(unix_locale_from_utf8("ş")), "\xFE");
  EXPECT_EQ(Taken(unix_locale_to_utf8("\xFE")), "ş");
  EXPECT_EQ(Taken(unix_locale_from_utf8("ş€")), "ş€");
  EXPECT_EQ(unix_locale_to_utf8(nullptr), nullptr);
}

TEST_F(Platform, NumbersHaveAPointUnderADecimalComma) {
  const TurkishLocale locale;
  EXPECT_EQ(mdAtof("1.5"), 1.5);
  char buffer[16];
  EXPECT_STREQ(FloatToCString(buffer, sizeof buffer, "%.1f, 2", 1.5), "1.5, 2");
}

TEST_F(Platform, BytesAreComparedAndSwapped) {
  EXPECT_EQ(std::tuple(mdStricmp("aB", "Ab"), mdStricmp("a", "ab"), mdStricmp("b", "AB")), std::tuple(0, -1, 1));
  char bytes[] = "abcde";
  mdSwab(bytes, bytes, 5);
  EXPECT_STREQ(bytes, "badce");
}

TEST_F(Platform, NoSecondCommandIsSafe) {
  EXPECT_TRUE(mdIsCommandLineSafe("/tmp/é file.pdf"));
  for (const char* text : {"a;b", "a\nb", "$(a)", "a|b", "\xC3"}) EXPECT_FALSE(mdIsCommandLineSafe(text)) << text;
}

TEST_F(Platform, OnlyAListeningPortIsReached) {
  const int server = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof address;
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0);
  getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
  EXPECT_FALSE(mdNetworkCanConnect("127.0.0.1", ntohs(address.sin_port), 5000));
  listen(server, 1);
  EXPECT_TRUE(mdNetworkCanConnect("127.0.0.1", ntohs(address.sin_port), 5000));
  close(server);
}

TEST_F(Platform, AHostIsResolvedIntoTheCallersBuffer) {
  char dotted[INET_ADDRSTRLEN];
  EXPECT_TRUE(mdNetworkResolveHostname("127.1", dotted, 30));
  EXPECT_STREQ(dotted, "127.0.0.1");
  EXPECT_FALSE(mdNetworkResolveHostname("", dotted, 30));

  hostent entry{};
  hostent* found = nullptr;
  int error = 0;
  char buffer[128];
  EXPECT_EQ(my_gethostbyname_r("127.0.0.1", &entry, buffer, 8, &found, &error), ERANGE);
  EXPECT_EQ(found, nullptr);
  ASSERT_EQ(my_gethostbyname_r("127.0.0.1", &entry, buffer + 1, sizeof buffer - 1, &found, &error), 0);
  gethostbyname("10.0.0.1");
  EXPECT_STREQ(inet_ntop(AF_INET, found->h_addr_list[0], dotted, sizeof dotted), "127.0.0.1");
}

TEST_F(Platform, ALookupThatHangsIsGivenUp) {
  // The resolver reads this file before it asks a server, and nobody ever writes to it.
  const std::string aliases = folder() / "aliases";
  ASSERT_EQ(mkfifo(aliases.c_str(), S_IRUSR), 0);
  const auto resolve = [&] {
    using namespace std::chrono;
    setenv("HOSTALIASES", aliases.c_str(), 1);
    alarm(30);
    const auto start = steady_clock::now();
    char dotted[INET_ADDRSTRLEN] = "stale";
    const bool gaveUp = !mdNetworkResolveHostname("nowhere", dotted, 1) && *dotted == '\0';
    const bool waited = steady_clock::now() - start >= 1s;
    std::filesystem::remove_all(folder().path());
    std::_Exit(gaveUp && waited && mdNetworkResolveHostname("127.1", dotted, 20) ? 0 : 1);
  };
  // In a process of its own, since the look-up never ends.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(resolve(), testing::ExitedWithCode(0), "");
}

// It runs itself again, on a display of its own.
TEST_F(Platform, TheHiddenWindowNeedsADisplay) {
  if (std::getenv("KX_TEST_DISPLAY") == nullptr) {
    EXPECT_EQ(mdInitUtils(), nullptr);
    const ProgramResult run =
        RunProgram({"xvfb-run", "--auto-servernum", "env", "KX_TEST_DISPLAY=1", "ASAN_OPTIONS=detect_leaks=0",
                    std::filesystem::read_symlink("/proc/self/exe"), "--gtest_filter=*.TheHiddenWindowNeedsADisplay"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return;
  }
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  GtkWidget* window = mdInitUtils();
  XWindowAttributes attributes{};
  XGetWindowAttributes(gtk_widget_get_xdisplay(window), gtk_widget_get_xwindow(window), &attributes);
  EXPECT_EQ(attributes.map_state, IsUnmapped);
  EXPECT_FALSE(gtk_window_get_decorated(GTK_WINDOW(window)));
  EXPECT_EQ(gtk_widget_get_xscreen(window), attributes.screen);

  GtkWidget* layout = gtk_layout_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(window), layout);
  const Window drawnIn = gtk_widget_get_xwindow(layout);
  EXPECT_NE(drawnIn, gtk_widget_get_xwindow(window));
}

}  // namespace
