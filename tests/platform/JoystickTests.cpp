/*
 * Tests a Windows-style joystick layer (joyGetNumDevs, joyGetPosEx, joyGetDevCapsA and the
 * joystick registry keys) that reads from a backend switched between scripted fake pads and SDL
 * joysticks. JoystickTest selects fake devices before each test and shuts the backend down after;
 * tests plug, press, move or unplug fakes through the backend, then read them back through the
 * Win32 calls. SdlVirtualPadTest does the same with SDL's virtual joysticks and keeps their
 * indices so they can be detached before shutdown. Several tests count device-list reads to check
 * that the list is re-read only when a pad arrives or leaves.
 */
#include "VornJoystickBackend.h"
#include "VornTestSupport.h"
#include "WinJoystick.h"
#include "cocos2d.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdio.h>
#include <string>
#include <vector>

namespace
{
// Resets the whole struct each call so fields from an earlier poll cannot leak into this one.
// dwSize must equal sizeof(JOYINFOEX), because a size of 40 is refused with JOYERR_PARMS in
// BadArgumentsAreRefused.
MMRESULT poll(UINT slot, JOYINFOEX& info)
{
    info = JOYINFOEX();
    info.dwSize = sizeof(JOYINFOEX);
    info.dwFlags = JOY_RETURNALL;
    return joyGetPosEx(slot, &info);
}

class JoystickTest : public ::testing::Test
{
protected:
    void SetUp() override { VornJoystickBackend::useFakeDevices(); }
    void TearDown() override { VornJoystickBackend::shutdown(); }

    // Vendor and product IDs are fixed, and ReadingsPassThroughRaw expects them back unchanged in
    // wMid and wPid.
    static VornJoystickInfo pad(const char* name, int axes, int buttons, bool hat)
    {
        VornJoystickInfo info;
        info.name = name;
        info.vendorId = 0x045E;
        info.productId = 0x028E;
        info.numAxes = axes;
        info.numButtons = buttons;
        info.hasHat = hat;
        return info;
    }

    // The game's two-step name lookup: settings key, then the OEM key it names.
    static std::string registryName(UINT slot)
    {
        JOYCAPSA caps;
        if (joyGetDevCapsA(slot, &caps, sizeof(caps)) != JOYERR_NOERROR)
        {
            return "";
        }
        char path[512];
        // The settings key named by szRegKey comes first, then its current-settings subkey, for
        // example JOYCONFIG\<szRegKey>\CurrentSettings-style.
        snprintf(path, sizeof(path), "%s\\%s\\%s", REGSTR_PATH_JOYCONFIG, caps.szRegKey, REGSTR_KEY_JOYCURR);
        HKEY key = NULL;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        {
            return "";
        }
        char valueName[64];
        // The value name is one-based, so slot 0 reads the OEM name recorded for joystick 1.
        snprintf(valueName, sizeof(valueName), REGSTR_VAL_JOYNOEMNAME, slot + 1);
        char oem[256];
        DWORD size = sizeof(oem);
        LSTATUS status = RegQueryValueExA(key, valueName, NULL, NULL, (LPBYTE)oem, &size);
        RegCloseKey(key);
        if (status != ERROR_SUCCESS)
        {
            return "";
        }
        snprintf(path, sizeof(path), "%s\\%s", REGSTR_PATH_JOYOEM, oem);
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        {
            return "";
        }
        // A query with a NULL buffer returns only the size in bytes, including the terminator.
        DWORD needed = 0;
        std::string name;
        if (RegQueryValueExA(key, REGSTR_VAL_JOYOEMNAME, NULL, NULL, NULL, &needed) == ERROR_SUCCESS)
        {
            std::string buffer(needed, '\0');
            // Asks again with one byte too few to check that the layer reports ERROR_MORE_DATA
            // rather than truncating.
            DWORD small = needed - 1;
            EXPECT_EQ(ERROR_MORE_DATA, RegQueryValueExA(key, REGSTR_VAL_JOYOEMNAME, NULL, NULL, (LPBYTE)&buffer[0], &small));
            if (RegQueryValueExA(key, REGSTR_VAL_JOYOEMNAME, NULL, NULL, (LPBYTE)&buffer[0], &needed) == ERROR_SUCCESS)
            {
                // Copying through c_str() stops at the first NUL, so the stored terminator is not
                // kept in the result.
                name = buffer.c_str();
            }
        }
        RegCloseKey(key);
        return name;
    }
};
} // namespace

TEST_F(JoystickTest, StructuresHaveTheWindowsSizes)
{
    // The sizes must match the Windows ABI for callers built against it, and the layer always
    // reports 16 slots.
    EXPECT_EQ(404u, sizeof(JOYCAPSA));
    EXPECT_EQ(52u, sizeof(JOYINFOEX));
    EXPECT_EQ(16u, joyGetNumDevs());
}

// Slot indices belong to pads, not to list positions: when the first pad leaves, the second stays
// in slot 1.
TEST_F(JoystickTest, SlotsStayPutWhenAPadLeaves)
{
    long long first = VornJoystickBackend::plugFake(pad("First Pad", 2, 8, false));
    long long second = VornJoystickBackend::plugFake(pad("Second Pad", 4, 10, true));
    JOYINFOEX info;
    ASSERT_EQ(JOYERR_NOERROR, poll(0, info));
    ASSERT_EQ(JOYERR_NOERROR, poll(1, info));
    EXPECT_EQ(JOYERR_UNPLUGGED, poll(2, info));

    VornJoystickBackend::pressFake(second, 3, true);
    VornJoystickBackend::unplugFake(first);
    EXPECT_EQ(JOYERR_UNPLUGGED, poll(0, info));
    ASSERT_EQ(JOYERR_NOERROR, poll(1, info));
    // Only button 3 is pressed, so the bit mask is 8 and the count of pressed buttons is 1.
    EXPECT_EQ(1u << 3, info.dwButtons);
    EXPECT_EQ(1u, info.dwButtonNumber);
    JOYCAPSA caps;
    ASSERT_EQ(JOYERR_NOERROR, joyGetDevCapsA(1, &caps, sizeof(caps)));
    EXPECT_STREQ("Second Pad", caps.szPname);

    // A new pad fills the slot whose departure was reported, not a later one.
    VornJoystickBackend::plugFake(pad("Third Pad", 2, 6, false));
    ASSERT_EQ(JOYERR_NOERROR, joyGetDevCapsA(0, &caps, sizeof(caps)));
    EXPECT_STREQ("Third Pad", caps.szPname);
    EXPECT_EQ("Third Pad", registryName(0));
    EXPECT_EQ("Second Pad", registryName(1));
}

// Unlike SlotsStayPutWhenAPadLeaves, no poll reports slot 0's departure before the new pad
// arrives, so slot 0 must still answer unplugged once.
TEST_F(JoystickTest, AVacatedSlotAnswersUnpluggedBeforeANewPadTakesIt)
{
    long long first = VornJoystickBackend::plugFake(pad("Old Pad", 2, 4, false));
    JOYINFOEX info;
    ASSERT_EQ(JOYERR_NOERROR, poll(0, info));
    VornJoystickBackend::unplugFake(first);
    VornJoystickBackend::plugFake(pad("New Pad", 2, 4, false));
    // The new pad takes the next free slot rather than slipping into the old one unseen.
    EXPECT_EQ(JOYERR_UNPLUGGED, poll(0, info));
    JOYCAPSA caps;
    ASSERT_EQ(JOYERR_NOERROR, joyGetDevCapsA(1, &caps, sizeof(caps)));
    EXPECT_STREQ("New Pad", caps.szPname);
}

// Signed SDL-style axis values are shifted by 32768 into 0..65535: -32768 becomes 0, an untouched
// axis becomes 32768, and 32767 becomes 65535.
TEST_F(JoystickTest, ReadingsPassThroughRaw)
{
    long long id = VornJoystickBackend::plugFake(pad("Hat Pad", 4, 12, true));
    JOYCAPSA caps;
    ASSERT_EQ(JOYERR_NOERROR, joyGetDevCapsA(0, &caps, sizeof(caps)));
    EXPECT_EQ(0x045E, caps.wMid);
    EXPECT_EQ(0x028E, caps.wPid);
    // Four axes give X, Y, Z and R, so the low capability bits hold Z and R only, and axis 3 feeds
    // dwRpos.
    EXPECT_EQ((UINT)(JOYCAPS_HASZ | JOYCAPS_HASR), caps.wCaps & 0xF);
    EXPECT_TRUE(caps.wCaps & JOYCAPS_HASPOV);
    EXPECT_EQ(4u, caps.wNumAxes);
    EXPECT_EQ(12u, caps.wNumButtons);
    EXPECT_EQ(0u, caps.wXmin);
    EXPECT_EQ(65535u, caps.wRmax);

    JOYINFOEX info;
    ASSERT_EQ(JOYERR_NOERROR, poll(0, info));
    EXPECT_EQ((DWORD)JOY_POVCENTERED, info.dwPOV);
    VornJoystickBackend::hatFake(id, 4500);
    VornJoystickBackend::moveFake(id, 0, -32768);
    VornJoystickBackend::moveFake(id, 3, 32767);
    ASSERT_EQ(JOYERR_NOERROR, poll(0, info));
    // The hat value is in hundredths of a degree, so 4500 is 45 degrees and passes through
    // unchanged.
    EXPECT_EQ(4500u, info.dwPOV);
    EXPECT_EQ(0u, info.dwXpos);
    EXPECT_EQ(32768u, info.dwYpos);
    EXPECT_EQ(65535u, info.dwRpos);
    EXPECT_EQ(0u, info.dwUpos);
}

TEST_F(JoystickTest, BadArgumentsAreRefused)
{
    VornJoystickBackend::plugFake(pad("Pad", 2, 4, false));
    JOYINFOEX info = JOYINFOEX();
    info.dwSize = 40;
    info.dwFlags = JOY_RETURNALL;
    // A dwSize smaller than the structure is refused rather than partly filled.
    EXPECT_EQ(JOYERR_PARMS, joyGetPosEx(0, &info));
    // Slots run 0 to 15, so 16 is out of range and gets JOYERR_PARMS, not JOYERR_UNPLUGGED.
    EXPECT_EQ(JOYERR_PARMS, poll(16, info));
    JOYCAPSA caps;
    EXPECT_EQ(JOYERR_PARMS, joyGetDevCapsA(0, &caps, sizeof(caps) - 1));
    EXPECT_EQ(JOYERR_PARMS, joyGetDevCapsA(0, NULL, sizeof(caps)));
    HKEY key = NULL;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Other", 0, KEY_READ, &key));
    // Slot 5 holds no pad, so the first caps call fails and the lookup returns an empty name.
    EXPECT_EQ("", registryName(5));
}

TEST(PerformanceCounterTest, CountsForwardInNanoseconds)
{
    LARGE_INTEGER frequency, first, second;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // A frequency of one billion counts per second means each count is one nanosecond.
    EXPECT_EQ(1000000000LL, frequency.QuadPart);
    ASSERT_TRUE(QueryPerformanceCounter(&first));
    ASSERT_TRUE(QueryPerformanceCounter(&second));
    EXPECT_LE(first.QuadPart, second.QuadPart);
}

TEST(SdlJoystickTest, WithoutPadsEverySlotAnswersUnplugged)
{
    VornJoystickBackend::useSdlDevices();
    JOYINFOEX info = JOYINFOEX();
    info.dwSize = sizeof(info);
    info.dwFlags = JOY_RETURNALL;
    // CI machines have no pads; a developer's plugged pad takes slot 0 and reads fine.
    const MMRESULT result = joyGetPosEx(0, &info);
    EXPECT_TRUE(result == JOYERR_UNPLUGGED || result == JOYERR_NOERROR);
    // The last slot is expected to stay empty even on a machine with a pad plugged in.
    EXPECT_EQ(JOYERR_UNPLUGGED, joyGetPosEx(15, &info));
    VornJoystickBackend::shutdown();
}

TEST_F(JoystickTest, ThePadListIsReadOnlyWhenPadsComeOrGo)
{
    VornJoystickBackend::plugFake(pad("Pad", 2, 4, false));
    JOYINFOEX info;
    joyGetNumDevs();
    // The baseline is taken after one detection call, so any reads from the first plug are already
    // counted.
    const unsigned int reads = VornJoystickBackend::getListReadCount();
    // Frames of detection and polling, as the gamepad handler runs them, with no pad coming or going.
    for (int frame = 0; frame < 10; ++frame)
    {
        joyGetNumDevs();
        JOYCAPSA caps;
        for (UINT slot = 0; slot < joyGetNumDevs(); ++slot)
        {
            poll(slot, info);
            joyGetDevCapsA(slot, &caps, sizeof(caps));
        }
    }
    EXPECT_EQ(reads, VornJoystickBackend::getListReadCount());
    long long second = VornJoystickBackend::plugFake(pad("Second", 2, 4, false));
    ASSERT_EQ(JOYERR_NOERROR, poll(1, info));
    // One arrival costs exactly one list read, and one departure costs one more.
    EXPECT_EQ(reads + 1, VornJoystickBackend::getListReadCount());
    VornJoystickBackend::unplugFake(second);
    EXPECT_EQ(JOYERR_UNPLUGGED, poll(1, info));
    EXPECT_EQ(reads + 2, VornJoystickBackend::getListReadCount());
}

namespace
{
// SDL's own virtual pads: one with a game-controller layout, one SDL cannot tell the layout of.
class SdlVirtualPadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VornJoystickBackend::useSdlDevices();
        // Runs one detection step right after switching, so a test's own attaches show up as
        // changes.
        joyGetNumDevs();
    }
    void TearDown() override
    {
        for (int index : attached)
        {
            detach(index);
        }
        VornJoystickBackend::shutdown();
    }

    int attachController(const char* name)
    {
        return remember(vorntest::attachVirtualPad(name, 0x045E, 0x028E));
    }
    int attachRaw()
    {
        // Two axes, six buttons and one hat, with no known type, so SDL has no layout to apply.
        // The call returns the new device index or -1.
        return remember(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 6, 1));
    }
    int remember(int index)
    {
        // A failed attach logs SDL's error text but is still remembered, so the test continues and
        // fails on its own checks.
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        return index;
    }
    void detach(int index)
    {
        SDL_JoystickDetachVirtual(index);
        attached.erase(std::remove(attached.begin(), attached.end(), index), attached.end());
    }
    /** The slot holding the pad whose capabilities have this product name; -1 when none. */
    static int slotNamed(const char* name, JOYCAPSA& caps)
    {
        joyGetNumDevs();
        // Scans every slot rather than trusting joyGetNumDevs, so a pad in any slot is found.
        for (UINT slot = 0; slot < VornJoystickBackend::kSlotCount; ++slot)
        {
            if (joyGetDevCapsA(slot, &caps, sizeof(caps)) == JOYERR_NOERROR && std::string(caps.szPname) == name)
            {
                return (int)slot;
            }
        }
        return -1;
    }
    static SDL_Joystick* virtualJoystick(int index)
    {
        // Reuses a joystick SDL already has open for this device, and opens it only when none
        // exists.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        return joystick != NULL ? joystick : SDL_JoystickOpen(index);
    }

    std::vector<int> attached;
};
} // namespace

TEST_F(SdlVirtualPadTest, ARecognisedPadIsTheStandardPadUnderItsSdlName)
{
    const int index = attachController("Virtual Brawl Pad");
    JOYCAPSA caps;
    const int slot = slotNamed("Virtual Brawl Pad", caps);
    ASSERT_GE(slot, 0);
    // A pad SDL knows a controller layout for is presented as the standard pad: its own IDs are
    // replaced, the button count becomes kStandardPadButton_MAX, and the d-pad appears as buttons
    // rather than a POV hat.
    EXPECT_EQ(kStandardPadVendorId, caps.wMid);
    EXPECT_EQ(kStandardPadProductId, caps.wPid);
    EXPECT_EQ((UINT)kStandardPadButton_MAX, caps.wNumButtons);
    EXPECT_EQ(6u, caps.wNumAxes);
    EXPECT_FALSE(caps.wCaps & JOYCAPS_HASPOV);

    SDL_Joystick* joystick = virtualJoystick(index);
    ASSERT_NE(nullptr, joystick);
    // SDL controller buttons map to standard-pad bits by name, so X and d-pad left set the
    // kStandardPadButton_X and DpadLeft bits, and full right on the left stick reads 65535 on X.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    joyGetNumDevs();
    JOYINFOEX info;
    ASSERT_EQ(JOYERR_NOERROR, poll((UINT)slot, info));
    EXPECT_EQ((1u << kStandardPadButton_X) | (1u << kStandardPadButton_DpadLeft), info.dwButtons);
    EXPECT_EQ(65535u, info.dwXpos);

    detach(index);
    joyGetNumDevs();
    EXPECT_EQ(JOYERR_UNPLUGGED, poll((UINT)slot, info));
}

TEST_F(SdlVirtualPadTest, AnUnrecognisedPadKeepsItsRawButtonsAndHat)
{
    const int index = attachRaw();
    const char* sdlName = SDL_JoystickNameForIndex(index);
    ASSERT_NE(nullptr, sdlName);
    JOYCAPSA caps;
    // szPname holds MAXPNAMELEN characters including the terminator, so longer SDL names are cut
    // to MAXPNAMELEN - 1 before comparing.
    const int slot = slotNamed(std::string(sdlName).substr(0, MAXPNAMELEN - 1).c_str(), caps);
    ASSERT_GE(slot, 0);
    // The slot check runs first, so the skip applies only to the raw-layout expectations that
    // follow.
    if (SDL_IsGameController(index))
    {
        GTEST_SKIP() << "this SDL knows a layout for its plain virtual pad";
    }
    EXPECT_NE(kStandardPadVendorId, caps.wMid);
    EXPECT_EQ(6u, caps.wNumButtons);
    EXPECT_TRUE(caps.wCaps & JOYCAPS_HASPOV);
    SDL_Joystick* joystick = virtualJoystick(index);
    ASSERT_NE(nullptr, joystick);
    SDL_JoystickSetVirtualButton(joystick, 5, 1);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_RIGHT);
    joyGetNumDevs();
    JOYINFOEX info;
    ASSERT_EQ(JOYERR_NOERROR, poll((UINT)slot, info));
    EXPECT_EQ(1u << 5, info.dwButtons);
    // SDL_HAT_RIGHT comes through as 90 degrees, that is, 9000 hundredths.
    EXPECT_EQ(9000u, info.dwPOV);
}

TEST_F(SdlVirtualPadTest, ThePadListIsReadAgainOnlyOnSdlsDeviceEvents)
{
    // Warm-up frames let any start-up device events settle before the baseline is taken.
    for (int frame = 0; frame < 3; ++frame)
    {
        joyGetNumDevs();
    }
    const unsigned int reads = VornJoystickBackend::getListReadCount();
    for (int frame = 0; frame < 30; ++frame)
    {
        joyGetNumDevs();
        JOYINFOEX info;
        for (UINT slot = 0; slot < VornJoystickBackend::kSlotCount; ++slot)
        {
            poll(slot, info);
        }
    }
    EXPECT_EQ(reads, VornJoystickBackend::getListReadCount());
    attachController("Late Pad");
    JOYCAPSA caps;
    EXPECT_GE(slotNamed("Late Pad", caps), 0);
    EXPECT_GT(VornJoystickBackend::getListReadCount(), reads);
}

// A player's mapping file beside the saves makes a pad SDL does not know a standard pad; a line
// SDL refuses is named by its number and the lines after it still count.
TEST_F(SdlVirtualPadTest, APadMappingFileBesideTheSavesIsReadAtStart)
{
    // A throwaway raw pad supplies the GUID SDL gives such pads, so the mapping line matches the
    // pad attached later.
    const int probe = attachRaw();
    char guid[64];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(probe), guid, sizeof(guid));
    detach(probe);
    memset(guid + 4, '0', 4);   // mapping lists write the GUID without its name checksum (bytes 2 and 3)

    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    // Redirects the writable path to a separate directory for the test file, and it is restored to
    // the game's name once the file has been read.
    files->setWritablePathAppName("pad-mappings");
    const std::string path = files->getWritablePath() + "gamecontrollerdb.txt";
    const std::string mapping = std::string(guid) + ",Brawl Test Pad,a:b0,b:b1,x:b2,y:b3,back:b4,start:b5,"
                                                    "leftx:a0,lefty:a1,dpup:h0.1,dpright:h0.2,dpdown:h0.4,dpleft:h0.8,";
    vorntest::writeFile(path, "# pads for this machine\r\n\r\n"
                              "this line is not a mapping\r\n" +
                              mapping + "platform:Windows,\r\n" +   // another platform's line: passed over
                              mapping + "platform:Linux,\r\n");
    vorntest::LogCapture log;
    // The mapping file is read when SDL devices are selected, so it can be deleted right after.
    VornJoystickBackend::useSdlDevices();
    remove(path.c_str());
    files->setWritablePathAppName("TULMEK");
    EXPECT_TRUE(log.contains("gamecontrollerdb.txt:3:")) << "the malformed line is named by its number";
    EXPECT_FALSE(log.contains("gamecontrollerdb.txt:4:"));
    EXPECT_FALSE(log.contains("gamecontrollerdb.txt:5:"));

    const int index = attachRaw();
    JOYCAPSA caps;
    const int slot = slotNamed("Brawl Test Pad", caps);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(kStandardPadVendorId, caps.wMid);
    SDL_Joystick* joystick = virtualJoystick(index);
    ASSERT_NE(nullptr, joystick);
    SDL_JoystickSetVirtualButton(joystick, 5, 1);   // mapped to start
    joyGetNumDevs();
    JOYINFOEX info;
    ASSERT_EQ(JOYERR_NOERROR, poll((UINT)slot, info));
    // Raw button 5 is mapped to start, so only the standard start bit is set.
    EXPECT_EQ(1u << kStandardPadButton_Start, info.dwButtons);
}
