// The system clipboard: a text put reads back from SDL's clipboard.
#include "screens/social/system_clipboard.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace Pelloran::Screens::Social {
namespace {

TEST(SystemClipboard, ATextPutReadsBackFromTheDesktopClipboard) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SystemClipboard::SetWriter(nullptr);
    for (const std::string text : {"p-7f3a91c2d0", "玩家 ID 月光旅人"}) {
        ASSERT_TRUE(SystemClipboard::Put(text));
        char* read = SDL_GetClipboardText();
        EXPECT_EQ(std::string(read), text);
        SDL_free(read);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace Pelloran::Screens::Social
