// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "device/DeviceHandles.h"
#include "device/Discovery.h"
#include "seams/Seams.h"
#include "SeamsFixture.h"

namespace {

// A transport that lists fixed interfaces and issues handles 100, 101, ... or fails
// opens on chosen paths. It records which paths were opened for what.
class ListedInterfaces : public MouseTransport {
public:
    // Enumerate returns a copy of this list, so a test plugs or unplugs devices by editing it
    // between two searches.
    std::vector<HidInterfaceInfo> interfaces;
    // Checked anew at each open, so clearing the list lets the next attempt on the same path
    // succeed.
    std::vector<std::string> failingOpens;
    // Paths are logged before the failure check, so a refused open appears here too.
    std::vector<std::string> readOpens, writeOpens;
    // Kept in closing order, which lets a test check both which handles were let go and in what
    // sequence.
    std::vector<DeviceHandle> closed;
    // Tells whether a notification started another search: it stays the same when the notification
    // was ignored.
    int enumerations = 0;

    std::vector<HidInterfaceInfo> Enumerate() override
    {
        ++enumerations;
        return interfaces;
    }
    DeviceHandle OpenForRead(const std::string& path) override { return Open(path, readOpens); }
    DeviceHandle OpenForWrite(const std::string& path) override { return Open(path, writeOpens); }
    TransportResult SendFeatureReport(DeviceHandle, const uint8_t*, std::size_t) override
    {
        return TransportResult::Failure("not used");
    }
    TransportResult ReadInputReport(DeviceHandle, uint8_t*, std::size_t) override
    {
        return TransportResult::Failure("not used");
    }
    void Close(DeviceHandle handle) override { closed.push_back(handle); }

private:
    // Serves both kinds of open from one counter, so handle numbers show the order of opens: an
    // input collection opened first gets 100 and the feature collection after it 101.
    DeviceHandle Open(const std::string& path, std::vector<std::string>& log)
    {
        log.push_back(path);
        // A refused open returns before the counter moves, so it uses up no number.
        if (std::find(failingOpens.begin(), failingOpens.end(), path) != failingOpens.end())
            return INVALID_HANDLE_VALUE;
        return nextHandle++;
    }
    // Close does not give numbers back. A collection that was closed and opened again therefore
    // shows a new handle, such as 102 after 100 and 101.
    DeviceHandle nextHandle = 100;
};

// The default ids are the ones OpenMouseDevice() looks for when called without arguments, so an
// interface built with them counts as the mouse.
HidInterfaceInfo Collection(std::string path, uint16_t page, uint16_t usage, uint16_t vid = DEFAULT_DEVICE_VENDOR_ID,
                            uint16_t pid = DEFAULT_DEVICE_PRODUCT_ID)
{
    HidInterfaceInfo info;
    info.path = std::move(path);
    info.vendorId = vid;
    info.productId = pid;
    info.usagePage = page;
    info.usage = usage;
    // Only page 0xFF00 gets an input length of 8 and only page 0xFF01 a feature length. The
    // lengths found in g_InputCaps and g_FeatureCaps thus prove which collection each was taken
    // from.
    info.inputReportByteLength = page == 0xFF00 ? 8 : 5;
    info.featureReportByteLength = page == 0xFF01 ? 8 : 0;
    return info;
}

// Both ids differ from the defaults, so a search without arguments passes over this interface.
HidInterfaceInfo OtherDevice(std::string path) { return Collection(std::move(path), 1, 6, 0x046D, 0xC31C); }

// Discovery runs over a transport of its own: nothing open yet, handles it can name.
class DiscoveryTest : public SeamsFixture {
protected:
    void SetUp() override
    {
        // The fixture is set up first so that the assignment below has the last word on which
        // transport discovery uses.
        SeamsFixture::SetUp();
        TheSeams().transport = &transport;
    }
    FakeDevice Device() const override
    {
        // The tests expect HANDLE_NOT_OPENED after a search that opens nothing, so the fixture
        // must not start with a feature collection in place.
        FakeDevice device;
        device.featureReportLength = 0;
        return device;
    }
    // The mouse as Linux shows it: three collections on one hidraw node.
    void PlugMouse(const std::string& node = "/dev/hidraw3")
    {
        // The 0xFF01 collection comes last on purpose: the search stops once it has both vendor
        // collections, and in this order it has seen all three by then.
        transport.interfaces.push_back(Collection(node, 0x0001, 0x0002));
        transport.interfaces.push_back(Collection(node, 0xFF00, 1));
        transport.interfaces.push_back(Collection(node, 0xFF01, 1));
    }

    ListedInterfaces transport;
};

// Two foreign interfaces must leave no trace: no handle, no remembered path and no registration
// for notifications.
TEST_F(DiscoveryTest, MouseAbsent_ReturnsFalseAndOpensNothing)
{
    transport.interfaces = {OtherDevice("/dev/hidraw0"), OtherDevice("/dev/hidraw1")};

    EXPECT_FALSE(OpenMouseDevice());
    EXPECT_FALSE(g_bConnected);
    EXPECT_EQ(g_hInputDevice.load(), HANDLE_NOT_OPENED);
    EXPECT_EQ(g_hFeatureDevice.load(), HANDLE_NOT_OPENED);
    EXPECT_TRUE(g_strDevicePath.empty());
    EXPECT_TRUE(NotificationRegistrations().empty());
}

TEST_F(DiscoveryTest, OnlyTheFirstHundredInterfacesAreExamined)
{
    // The 99 foreign interfaces take indices 0 to 98. The input collection at index 99 is the
    // hundredth and last one examined, and the feature collection at index 100 falls outside.
    for (int i = 0; i < 99; ++i)
        transport.interfaces.push_back(OtherDevice("/dev/other" + std::to_string(i)));
    transport.interfaces.push_back(Collection("/dev/at99", 0xFF00, 1));
    transport.interfaces.push_back(Collection("/dev/at100", 0xFF01, 1));

    // True because the hundredth interface, the last one looked at, is the mouse.
    EXPECT_TRUE(OpenMouseDevice());
    EXPECT_EQ(g_strDevicePath, "/dev/at99");
    EXPECT_EQ(transport.readOpens, std::vector<std::string>{"/dev/at99"});
    EXPECT_TRUE(transport.writeOpens.empty()) << "the 101st interface is not examined";
}

// The input collection is opened for reading first (100), then the feature collection for writing
// (101). With both in hand the search ends, so the second mouse on hidraw9 is neither opened nor
// registered.
TEST_F(DiscoveryTest, FindsBothVendorCollectionsAndStopsEarly)
{
    PlugMouse();
    transport.interfaces.push_back(Collection("/dev/hidraw9", 0xFF00, 1)); // a second mouse

    EXPECT_TRUE(OpenMouseDevice());
    EXPECT_EQ(g_strDevicePath, "/dev/hidraw3");
    EXPECT_EQ(g_hInputDevice.load(), 100);
    EXPECT_EQ(g_hFeatureDevice.load(), 101);
    EXPECT_EQ(g_InputCaps.UsagePage, 0xFF00);
    EXPECT_EQ(g_InputCaps.InputReportByteLength, 8);
    EXPECT_EQ(g_FeatureCaps.UsagePage, 0xFF01);
    EXPECT_EQ(g_FeatureCaps.FeatureReportByteLength, 8);
    // One read open, although the node carries three collections: the plain mouse collection on
    // page 0x0001 is not opened.
    EXPECT_EQ(transport.readOpens, std::vector<std::string>{"/dev/hidraw3"});
    EXPECT_EQ(NotificationRegistrations().size(), 3u) << "every matching interface is registered";
}

// Registration depends on the vendor and product ids alone, while opening also needs one of the
// vendor pages. Outside waiting mode the result is true even though no collection is open.
TEST_F(DiscoveryTest, MatchingInterfacesWithoutVendorCollections_AreRegisteredButNotOpened)
{
    transport.interfaces = {Collection("/dev/hidraw4", 0x0001, 0x0002), Collection("/dev/hidraw5", 0x0001, 0x0006)};

    EXPECT_TRUE(OpenMouseDevice()) << "the last interface examined matched";
    EXPECT_EQ(NotificationRegistrations(), (std::vector<std::string>{"/dev/hidraw4", "/dev/hidraw5"}));
    EXPECT_EQ(g_hInputDevice.load(), HANDLE_NOT_OPENED);
    EXPECT_EQ(g_hFeatureDevice.load(), HANDLE_NOT_OPENED);
    EXPECT_TRUE(transport.readOpens.empty());
    EXPECT_TRUE(transport.writeOpens.empty());
}

TEST_F(DiscoveryTest, ResultIsTheStateOfTheLastInterfaceExamined)
{
    // The mouse's collections are found, but another device follows them and the loop
    // never stops early (no feature collection): the result is false.
    transport.interfaces = {Collection("/dev/hidraw3", 0xFF00, 1), OtherDevice("/dev/hidraw7")};

    // Only the result and g_bConnected follow the last interface. The path and the input handle
    // keep what the first one gave them.
    EXPECT_FALSE(OpenMouseDevice());
    EXPECT_FALSE(g_bConnected);
    EXPECT_EQ(g_strDevicePath, "/dev/hidraw3");
    EXPECT_EQ(g_hInputDevice.load(), 100) << "handles stay open";
}

// The ids and the page of the second interface are right, but with attributesReadable false they
// do not count. As it is examined last, it also turns the result false after the first one
// matched.
TEST_F(DiscoveryTest, UnreadableAttributesCountAsAnotherDevice)
{
    HidInterfaceInfo probeFailed = Collection("/dev/hidraw8", 0xFF01, 1);
    probeFailed.attributesReadable = false;
    transport.interfaces = {Collection("/dev/hidraw3", 0x0001, 0x0002), probeFailed};

    EXPECT_FALSE(OpenMouseDevice());
    EXPECT_TRUE(transport.writeOpens.empty());
}

// INVALID_HANDLE_VALUE differs from HANDLE_NOT_OPENED: it says an open was tried. Both collections
// therefore count as found and the search still stops early. The registrations prove it: 3 from
// hidraw3, where reaching hidraw9 would have made 4.
TEST_F(DiscoveryTest, FailedOpenIsStoredAsInvalidCountsAsOpenedAndLeavesTheMouseNotConnected)
{
    PlugMouse();
    transport.failingOpens = {"/dev/hidraw3"};
    transport.interfaces.push_back(Collection("/dev/hidraw9", 0x0001, 0x0002)); // never reached

    EXPECT_FALSE(OpenMouseDevice()) << "a mouse that cannot be opened is not connected";
    EXPECT_FALSE(g_bConnected);
    EXPECT_TRUE(MouseAccessDenied());
    EXPECT_EQ(g_hInputDevice.load(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(g_hFeatureDevice.load(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(g_strDevicePath, "/dev/hidraw3") << "the loop stopped at the feature collection";
    EXPECT_EQ(NotificationRegistrations().size(), 3u);
}

// The path is stored as the transport spelled it, here with capitals, so the comparison with the
// notification has to ignore case. Waiting mode is off, which is why losing the mouse asks the
// host to exit; the host only counts the request.
TEST_F(DiscoveryTest, RemovalOfOurPath_AnyLetterCase_EndsTheProgram)
{
    PlugMouse("/dev/HidRaw3");
    ASSERT_TRUE(OpenMouseDevice());

    OnDeviceChange(false, "/dev/hidraw3");

    EXPECT_FALSE(g_bConnected);
    EXPECT_EQ(host.exits.load(), 1);
}

// One notification that has to leave a connected mouse as it is.
struct IgnoredNotification {
    const char* name;
    bool arrived;
    std::string path;
};

TEST_F(DiscoveryTest, NotificationsForOthersChangeNothing)
{
    // The second and third cases need a comparison of the whole path: "/dev/hidraw" is the start
    // of "/dev/hidraw3", and "/dev/hidraw30" begins with it.
    const IgnoredNotification cases[] = {
        {"another device removed", false, "/dev/hidraw4"},
        {"a prefix of our path removed", false, "/dev/hidraw"},
        {"our path with more after it removed", false, "/dev/hidraw30"},
        {"arrival while connected", true, "/dev/hidraw3"},
    };
    PlugMouse();
    ASSERT_TRUE(OpenMouseDevice());
    // The cases run one after another on the same connection, so the one search made by
    // OpenMouseDevice must still be the only one after each of them.
    for (const auto& c : cases) {
        OnDeviceChange(c.arrived, c.path);
        EXPECT_TRUE(g_bConnected) << c.name;
        EXPECT_EQ(host.exits.load(), 0) << c.name;
        EXPECT_EQ(transport.enumerations, 1) << c.name;
    }
}

// The foreign device at the end makes the first search return false, yet the mouse's path is
// remembered. OnDeviceChange is given no ids, so the second search can match 0x1234 and 0x5678
// only if the first call's ids were kept.
TEST_F(DiscoveryTest, ArrivalOfOurPathWhileDisconnected_RunsDiscoveryAgainWithTheSameIds)
{
    transport.interfaces = {Collection("/dev/hidraw3", 0xFF00, 1, 0x1234, 0x5678), OtherDevice("/dev/hidraw7")};
    ASSERT_FALSE(OpenMouseDevice(0x1234, 0x5678));
    // With the foreign device gone, the mouse is the last interface examined and the result turns
    // true.
    transport.interfaces.pop_back();

    OnDeviceChange(true, "/dev/HIDRAW3");

    EXPECT_EQ(transport.enumerations, 2);
    EXPECT_TRUE(g_bConnected);
    EXPECT_EQ(host.exits.load(), 0);
}

// The input collection opens as 100 and only the feature collection is refused. One refusal is
// enough to report denied access and to leave the mouse not connected.
TEST_F(DiscoveryTest, OnlyOneCollectionFailingToOpen_IsAccessDeniedAsWell)
{
    transport.interfaces = {Collection("/dev/hidraw3", 0xFF00, 1), Collection("/dev/hidraw4", 0xFF01, 1)};
    transport.failingOpens = {"/dev/hidraw4"};

    EXPECT_FALSE(OpenMouseDevice());
    EXPECT_TRUE(MouseAccessDenied());
    EXPECT_EQ(g_hInputDevice.load(), 100);

    // An arrival after the refusal has ended must connect and also clear the denied state, or the
    // program would go on reporting a problem that is over.
    transport.failingOpens.clear();
    SetWaitForMouse(true);
    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw4"), MouseLinkChange::Connected) << "udev's change event after a fix";
    EXPECT_FALSE(MouseAccessDenied());
}

// Waiting for the mouse: the program outlives it, and every arrival while it is away
// looks for it again.
class WaitingDiscoveryTest : public DiscoveryTest {
protected:
    // Waiting mode is switched on after the base set-up, once the listed transport is installed.
    void SetUp() override
    {
        DiscoveryTest::SetUp();
        SetWaitForMouse(true);
    }
};

// Enumerations trace the searches: 1 at the start, 2 for the foreign arrival, none for the foreign
// removal, 3 when the mouse arrives, and none for a further arrival while connected.
TEST_F(WaitingDiscoveryTest, StartWithoutMouse_AnyArrivalLooksAgain_OthersChangeNothing)
{
    transport.interfaces = {OtherDevice("/dev/hidraw0")};
    ASSERT_FALSE(OpenMouseDevice());

    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw1"), MouseLinkChange::None) << "a keyboard arrived";
    EXPECT_EQ(transport.enumerations, 2);
    EXPECT_EQ(OnDeviceChange(false, "/dev/hidraw1"), MouseLinkChange::None);

    PlugMouse("/dev/hidraw5");
    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw5"), MouseLinkChange::Connected);
    EXPECT_TRUE(g_bConnected);
    EXPECT_TRUE(MouseCollectionsOpen());
    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw5"), MouseLinkChange::None) << "connected: nothing to do";
    EXPECT_EQ(transport.enumerations, 3);
    EXPECT_EQ(host.exits.load(), 0);
}

// The first arrival opens hidraw4 as 100 but finds no feature collection, so it is not reported as
// connected. The second closes 100 before searching again; otherwise the old input handle would be
// left open when a new one takes its place.
TEST_F(WaitingDiscoveryTest, MouseWhoseNodesArriveOneByOne_CountsOnceBothCollectionsAreOpen)
{
    transport.interfaces = {Collection("/dev/hidraw3", 0x0001, 0x0002), Collection("/dev/hidraw4", 0xFF00, 1)};
    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw4"), MouseLinkChange::None);
    EXPECT_FALSE(g_bConnected) << "without the feature collection nothing can be applied";

    transport.interfaces.push_back(Collection("/dev/hidraw5", 0xFF01, 1));
    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw5"), MouseLinkChange::Connected);
    EXPECT_EQ(transport.closed, std::vector<DeviceHandle>{100}) << "the first run's input node is let go first";
}

// Removal closes the input collection before the feature collection and sets both handles back to
// HANDLE_NOT_OPENED. The later handles 102 and 103 show that the next arrival really opened the
// node again instead of reusing 100 and 101.
TEST_F(WaitingDiscoveryTest, Removal_ClosesTheCollectionsKeepsRunningAndTheNextArrivalReopens)
{
    PlugMouse();
    ASSERT_TRUE(OpenMouseDevice());

    EXPECT_EQ(OnDeviceChange(false, "/dev/hidraw3"), MouseLinkChange::Removed);
    EXPECT_EQ(host.exits.load(), 0);
    EXPECT_FALSE(g_bConnected);
    EXPECT_EQ(g_hInputDevice.load(), HANDLE_NOT_OPENED);
    EXPECT_EQ(g_hFeatureDevice.load(), HANDLE_NOT_OPENED);
    EXPECT_EQ(transport.closed, (std::vector<DeviceHandle>{100, 101}));

    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw3"), MouseLinkChange::Connected);
    EXPECT_EQ(g_hInputDevice.load(), 102) << "opened afresh";
    EXPECT_EQ(g_hFeatureDevice.load(), 103);
}

// Each refused attempt is reported again, not just the first, and INVALID_HANDLE_VALUE must not be
// passed to Close.
TEST_F(WaitingDiscoveryTest, AccessDeniedArrival_IsReportedUntilTheNodeOpens)
{
    PlugMouse();
    transport.failingOpens = {"/dev/hidraw3"};
    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw3"), MouseLinkChange::AccessDenied);
    EXPECT_FALSE(g_bConnected);
    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw3"), MouseLinkChange::AccessDenied) << "a change event, still refused";
    EXPECT_TRUE(transport.closed.empty()) << "a failed open leaves nothing to close";

    transport.failingOpens.clear();
    EXPECT_EQ(OnDeviceChange(true, "/dev/hidraw3"), MouseLinkChange::Connected);
    EXPECT_FALSE(MouseAccessDenied());
}

} // namespace
