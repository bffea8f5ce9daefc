/*
 * Helpers for tests: paths into the source tree, throwaway folders under the data home, whole-file
 * reads and writes, a sized view and touches for drawing and input tests, a log collector, a
 * Resources folder with one entry held back, and a virtual SDL game controller.
 */
#include "VornTestSupport.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace vorntest
{
std::string sourcePath(const std::string& relative)
{
    return std::string(VORN_SOURCE_DIR) + "/" + relative;
}

std::string fixturePath(const std::string& relative)
{
    return sourcePath("tests/fixtures/" + relative);
}

std::string makeTempDir(const std::string& name)
{
    const char* base = getenv("XDG_DATA_HOME");
    // The folder goes under XDG_DATA_HOME when it is set and non-empty, else /tmp; with it unset,
    // name "a" gives /tmp/tmp-a.
    std::string root = std::string(base && *base ? base : "/tmp") + "/tmp-" + name;
    // Removing first makes the folder empty even when an earlier run left files there.
    std::string command = "rm -rf '" + root + "' && mkdir -p '" + root + "'";
    if (system(command.c_str()) != 0)
    {
        // A failure is only logged; the path is still returned.
        cocos2d::CCLog("vorntest::makeTempDir - unable to make %s", root.c_str());
    }
    return root;
}

void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path.c_str(), std::ios::binary);
    out << contents;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

cocos2d::CCEGLView* useViewOfSize(float width, float height)
{
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    // With no shared view nothing is set and null is returned.
    if (view != NULL)
    {
        view->setFrameSize(width, height);
        view->setDesignResolutionSize(width, height, cocos2d::kResolutionShowAll);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(view);
    }
    return view;
}

cocos2d::CCTouch* touchAt(float x, float y)
{
    cocos2d::CCTouch* t = new cocos2d::CCTouch();
    t->autorelease();
    // The scene's y runs up from the bottom of a 320-high view, so scene y 20 becomes view y 300.
    t->setTouchInfo(0, x, 320 - y);
    return t;
}

LogCapture::LogCapture()
{
    // Every logged line is handed to observe with this object as self.
    cocos2d::CCLogSetObserver(&LogCapture::observe, this);
}

LogCapture::~LogCapture()
{
    // Clears the observer, so lines logged after this object is gone are not routed to it.
    cocos2d::CCLogSetObserver(NULL, NULL);
}

void LogCapture::observe(const char* line, void* self)
{
    static_cast<LogCapture*>(self)->m_lines.push_back(line);
}

bool LogCapture::contains(const std::string& text) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        if (m_lines[i].find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

std::string resourcesWithout(const std::string& leftOut, const std::string& name)
{
    namespace fs = std::filesystem;
    const fs::path copy = makeTempDir(name);
    for (const fs::directory_entry& entry : fs::directory_iterator(sourcePath("Resources")))
    {
        // Everything else in Resources is linked, not copied, so the test folder follows the
        // shipped files.
        if (entry.path().filename() != leftOut)
        {
            fs::create_symlink(entry.path(), copy / entry.path().filename());
        }
    }
    return copy.string();
}

int attachVirtualPad(const char* name, unsigned short vendor, unsigned short product)
{
    SDL_VirtualJoystickDesc desc;
    // Zeroing leaves each field not set below at zero.
    SDL_zero(desc);
    // SDL reads the descriptor against this version.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}
} // namespace vorntest
