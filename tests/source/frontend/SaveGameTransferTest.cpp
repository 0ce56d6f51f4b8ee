// The saved game a multiplayer game starts from, on the game-setup screen: the host alone loads its choice in the next
// frame; a client takes the host's packed bytes (or its own identical copy), checks them whole, loads and stores them
// under their plain name; a save too large to unpack is refused; "resetgame" forgets the choice.

#include "GameSetupFixture.h"

#include "GamePortShift.h"

#include "core/ByteBuffer.h"
#include "core/Checksum.h"
#include "core/SteppedTime.h"
#include "core/SystemInterface.h"
#include "frontend/SaveGameEntry.h"
#include "frontend/SaveGameTransfer.h"
#include "gamestate/GameState.h"
#include "gamestate/ResetGameCommand.h"
#include "gamestate/SaveGameFiles.h"
#include "gui/CheckBox.h"
#include "network/BufferCompression.h"
#include "network/LargeFileTransfer.h"
#include "network/GamePorts.h"
#include "network/StartFileTransfer.h"
#include "network/TcpClient.h"
#include "network/TcpLargeFileTransfer.h"
#include "network/TcpServer.h"
#include "rules/Localise.h"

#include <arpa/inet.h>
#include <bzlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
constexpr std::size_t TRANSFER_TEST_SAVE_SIZE = 1 << 20;

class SaveGameTransferTest : public CGameSetupFixture
{
protected:
	void SetUp() override
	{
		CGameSetupFixture::SetUp();
		SetSystemInterface(new CHandClockSystem);
	}
	void TearDown() override
	{
		ReleaseLargeFileEndpoint();
		CGameSetupFixture::TearDown();
	}

	std::filesystem::path SaveFolder() const { return m_Data.GetHome().Path() / "Kestrun/Probe/save games"; }

	// The running game as a save of a megabyte: the text, then blank lines.
	static std::string MegabyteSave()
	{
		std::string text = CSaveGameFiles::WriteText(*CGameState::GetInstance());
		if (text.size() < TRANSFER_TEST_SAVE_SIZE)
			text.append(TRANSFER_TEST_SAVE_SIZE - text.size(), '\n');
		return text;
	}

	// The running game at that date, saved under the name; the game then returns to its first date.
	std::string WriteSaveAt(const std::string& name, const char* date)
	{
		CGameState::GetInstance()->SetDate(CDate::FromString(date));
		const std::string text = MegabyteSave();
		WriteFile(name, text);
		CGameState::GetInstance()->SetDate(NBase::START_DATE);
		return text;
	}

	void WriteFile(const std::string& name, const std::string& text) const
	{
		std::filesystem::create_directories(SaveFolder());
		std::ofstream(SaveFolder() / name, std::ios::binary) << text;
	}

	std::string ReadFile(const std::string& name) const
	{
		std::ifstream file(SaveFolder() / name, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
	}

	CGameSetup& OpenAs(ENetworkRole role)
	{
		Start();
		SetNetworkRole(role);
		m_Idler->SetNetworkGameSettings(CNetworkGameSettings("Hannah", CGameInfo(), role == NETWORK_ROLE_HOST));
		m_Idler->ResetPanel(CFrontEndIdler::PANEL_GAME_SETUP);
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_GAME_SETUP);
		for (int frame = 0; frame < 10; ++frame)
			Frame(0.2);
		return *m_Idler->GetGameSetup();
	}

	// The host's announcement as it reaches this client, over the command carrier (or over the stream, with the
	// transfer's secret): the transfer it made here.
	CLargeFileTransfer* Announce(const std::string& name, int32_t checksum, int32_t chunks, int32_t carrier = 0, uint64_t secret = 0)
	{
		CIdPair pair;
		std::unique_ptr<CStartFileTransfer> announcement;
		{
			CLargeFileTransfer remote(CIdPair(), 2);
			remote.SetNameAndChecksum(name, checksum);
			remote.SetExpectedCount(chunks);
			pair = remote.GetPair();
			announcement = std::make_unique<CStartFileTransfer>(remote, carrier);
			announcement->SetKey(secret);
		}
		announcement->Execute();
		return CLargeFileTransfer::Find(pair);
	}

	// The host's packed save arrives chunk by chunk.
	static void Deliver(CLargeFileTransfer& transfer, const CByteBuffer& packed)
	{
		for (std::size_t at = 0; at < packed.GetSize(); at += CLargeFileTransfer::CHUNK_SIZE)
			transfer.AddChunk(packed.Slice(at, at + CLargeFileTransfer::CHUNK_SIZE));
	}

	static CByteBuffer Pack(const std::string& text)
	{
		CByteBuffer packed;
		EXPECT_TRUE(CompressBuffer(CByteBuffer(text.data(), text.size()), packed));
		return packed;
	}

	static int32_t ChunksOf(const CByteBuffer& packed)
	{
		return static_cast<int32_t>((packed.GetSize() + CLargeFileTransfer::CHUNK_SIZE - 1) / CLargeFileTransfer::CHUNK_SIZE);
	}

	// A client opened, and the host's announcement of a save that only the host has: the save's packed bytes.
	CLargeFileTransfer* AnnounceHostsOwnSave(const std::string& name, CByteBuffer& packed)
	{
		const std::string text = WriteSaveAt(name, "1805.6.1");
		std::filesystem::remove(SaveFolder() / name);
		OpenAs(NETWORK_ROLE_CLIENT);
		packed = Pack(text);
		return Announce(name, 1, ChunksOf(packed));
	}

	// Twice the stall's bound of steps, each as long as a step counts.
	void StepTwiceTheStallBound()
	{
		const int steps = static_cast<int>(2 * CSaveGameTransfer::STALL_SECONDS / CSteppedTime::MAX_STEP_SECONDS);
		for (int step = 0; step < steps; ++step)
			Frame(CSteppedTime::MAX_STEP_SECONDS);
	}

	static bool HasLine(const CGameSetup& setup, const char* key)
	{
		const std::vector<std::string>& lines = setup.GetChatLines();
		return std::find(lines.begin(), lines.end(), Localise(key)) != lines.end();
	}
};
}

TEST_F(SaveGameTransferTest, AHostAloneLoadsItsChoiceInTheNextFrameAndResetGameForgetsIt)
{
	WriteSaveAt("straits.vrn", "1805.6.1");
	CGameSetup& setup = OpenAs(NETWORK_ROLE_HOST);
	ASSERT_EQ(setup.GetSaveEntries().size(), 1u);
	setup.GetSaveEntries().front()->GetCheckBox()->Check();
	EXPECT_TRUE(setup.GetSaveTransfer().IsBusy());
	EXPECT_FALSE(setup.CanStart()) << "no start while the save is on its way";
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1805.6.1"));
	const std::vector<std::string>& lines = setup.GetChatLines();
	const auto done = std::find(lines.begin(), lines.end(), Localise("SAVE_TRANSFER_DONE"));
	ASSERT_NE(done, lines.end());
	ASSERT_NE(done + 1, lines.end());
	EXPECT_EQ(*(done + 1), Localise("SAVE_LOADED"));
	EXPECT_TRUE(setup.GetSaveTransfer().IsSaveLoaded());
	EXPECT_EQ(setup.GetSaveTransfer().GetSaveChecksum(),
		static_cast<int32_t>(GetFileChecksum(CSaveGameFiles::GetFolder() + "straits.vrn")));

	Session().PostCommand(new CResetGameCommand(false));
	RunCommands();
	EXPECT_TRUE(HasLine(setup, "REVERT_SAVE_CAL"));
	EXPECT_TRUE(setup.GetSaveName().empty());
	EXPECT_EQ(setup.GetSaveTransfer().GetSaveChecksum(), -1);
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), NBase::START_DATE);
}

TEST_F(SaveGameTransferTest, AClientTakesTheHostsMegabyteByteIdenticalUnderItsPlainName)
{
	const std::string text = WriteSaveAt("host.vrn", "1805.6.1");
	std::filesystem::remove(SaveFolder() / "host.vrn");
	CGameSetup& setup = OpenAs(NETWORK_ROLE_CLIENT);
	const CByteBuffer packed = Pack(text);
	CLargeFileTransfer* transfer = Announce("../x.vrn", 4711, ChunksOf(packed));
	ASSERT_NE(transfer, nullptr);
	EXPECT_EQ(setup.GetSaveName(), "x.vrn");
	EXPECT_EQ(setup.GetSaveTransfer().GetSaveChecksum(), 0) << "no file of that name here";
	Deliver(*transfer, packed);
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1805.6.1"));
	EXPECT_TRUE(HasLine(setup, "SAVE_TRANSFER_DONE"));
	EXPECT_FALSE(std::filesystem::exists(SaveFolder().parent_path() / "x.vrn"));
	EXPECT_TRUE(ReadFile("x.vrn") == text) << "the stored save is the host's, byte for byte";
	EXPECT_EQ(setup.GetSaveTransfer().GetIncoming(), nullptr);
	EXPECT_FALSE(setup.GetSaveTransfer().IsBusy());
}

TEST_F(SaveGameTransferTest, AnIdenticalLocalCopyLoadsWithoutBytesAndADifferentOneIsOverwritten)
{
	const std::string host = WriteSaveAt("x.vrn", "1805.6.1");
	const int32_t hostSum = static_cast<int32_t>(GetFileChecksum(CSaveGameFiles::GetFolder() + "x.vrn"));
	CGameSetup& setup = OpenAs(NETWORK_ROLE_CLIENT);
	CLargeFileTransfer* same = Announce("x.vrn", hostSum, ChunksOf(Pack(host)));
	ASSERT_NE(same, nullptr);
	EXPECT_TRUE(HasLine(setup, "LOADING_LOCAL_SAVE"));
	EXPECT_TRUE(same->IsComplete());
	EXPECT_EQ(same->GetData()->GetSize(), 0u) << "no byte travels";
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1805.6.1"));

	WriteSaveAt("x.vrn", "1790.3.1");
	const CByteBuffer packed = Pack(host);
	CLargeFileTransfer* other = Announce("x.vrn", hostSum, ChunksOf(packed));
	ASSERT_NE(other, nullptr);
	EXPECT_FALSE(other->IsComplete());
	Deliver(*other, packed);
	Frame();
	EXPECT_TRUE(ReadFile("x.vrn") == host) << "the host's save replaced the local one";
}

TEST_F(SaveGameTransferTest, ASaveTooLargeToUnpackIsRefusedAndTheGameStays)
{
	CGameSetup& setup = OpenAs(NETWORK_ROLE_CLIENT);
	const CDate before = CGameState::GetInstance()->GetDate();
	const int32_t overCap = static_cast<int32_t>(MAXIMUM_UNPACKED_SIZE / CLargeFileTransfer::CHUNK_SIZE + 1);
	EXPECT_EQ(Announce("big.vrn", 1, overCap), nullptr) << "an announcement over the cap is dropped";
	EXPECT_TRUE(HasLine(setup, "SAVE_RECEIVE_FAILED"));
	EXPECT_FALSE(setup.GetSaveTransfer().IsBusy());

	// A stream that unpacks past the cap, sent under a small announcement.
	std::string spaces(MAXIMUM_UNPACKED_SIZE + 1, ' ');
	std::vector<char> stream(1 << 16);
	unsigned int length = static_cast<unsigned int>(stream.size());
	ASSERT_EQ(BZ2_bzBuffToBuffCompress(stream.data(), &length, spaces.data(), static_cast<unsigned int>(spaces.size()), 9, 0, 0), BZ_OK);
	const CByteBuffer bomb(stream.data(), length);
	CLargeFileTransfer* transfer = Announce("bomb.vrn", 1, ChunksOf(bomb));
	ASSERT_NE(transfer, nullptr);
	Deliver(*transfer, bomb);
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), before);
	EXPECT_FALSE(std::filesystem::exists(SaveFolder() / "bomb.vrn"));
	EXPECT_FALSE(setup.GetSaveTransfer().IsBusy());
}

// A save whose bytes stop coming while the guest keeps stepping is told as stalled, once; the guest goes on
// waiting, and when the bytes come again it says so and loads the save.
TEST_F(SaveGameTransferTest, AStalledSaveIsToldOnceAndGoesOnWhenItMovesAgain)
{
	CByteBuffer packed;
	CLargeFileTransfer* transfer = AnnounceHostsOwnSave("slow.vrn", packed);
	ASSERT_NE(transfer, nullptr);
	const CGameSetup& setup = *m_Idler->GetGameSetup();
	StepTwiceTheStallBound();
	const std::vector<std::string>& lines = setup.GetChatLines();
	EXPECT_EQ(std::count(lines.begin(), lines.end(), Localise("SAVE_TRANSFER_STALLED")), 1);
	EXPECT_TRUE(setup.GetSaveTransfer().IsBusy());
	ASSERT_EQ(setup.GetSaveTransfer().GetIncoming(), transfer) << "a stalled save is waited for";
	transfer->AddChunk(packed.Slice(0, CLargeFileTransfer::CHUNK_SIZE));
	Frame();
	EXPECT_TRUE(HasLine(setup, "SAVE_TRANSFER_RESUMED"));
	Deliver(*transfer, packed.Slice(CLargeFileTransfer::CHUNK_SIZE, packed.GetSize()));
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1805.6.1"));
	EXPECT_FALSE(setup.GetSaveTransfer().IsBusy());
	EXPECT_EQ(m_Application->GetMouse()->GetCursor(), 0);
}

// A guest whose program stood still far longer than the bound (stopped, or one long frame) lost no time of
// its transfer's: its first step after it does not give the save up, and the bytes that come then load.
TEST_F(SaveGameTransferTest, AGuestThatStoodStillLongerThanTheBoundStillTakesTheSave)
{
	CByteBuffer packed;
	CLargeFileTransfer* transfer = AnnounceHostsOwnSave("paused.vrn", packed);
	ASSERT_NE(transfer, nullptr);
	const CGameSetup& setup = *m_Idler->GetGameSetup();
	Frame();
	CHandClock::Seconds() += 3 * CSaveGameTransfer::STALL_SECONDS;
	Frame();
	EXPECT_FALSE(HasLine(setup, "SAVE_TRANSFER_STALLED"));
	ASSERT_EQ(setup.GetSaveTransfer().GetIncoming(), transfer);
	Deliver(*transfer, packed);
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1805.6.1"));
}

// The host waits on a guest whose progress stopped: it tells the stall once and loads its own save meanwhile, the
// game may not start, and the guest's next progress ends the stall; the transfer goes on to the end.
TEST_F(SaveGameTransferTest, AHostTellsAGuestsStallAndTakesItsProgressAgain)
{
	WriteSaveAt("shared.vrn", "1805.6.1");
	CGameSetup& setup = OpenAs(NETWORK_ROLE_HOST);
	constexpr int32_t GUEST = 7;
	setup.OnPlayerConnected(CPlayerInfo("Bert", GUEST));
	ASSERT_EQ(setup.GetSaveEntries().size(), 1u);
	setup.GetSaveEntries().front()->GetCheckBox()->Check();
	CSaveGameTransfer& transfer = setup.GetSaveTransfer();
	StepTwiceTheStallBound();
	const std::vector<std::string>& lines = setup.GetChatLines();
	EXPECT_EQ(std::count(lines.begin(), lines.end(), Localise("SAVE_TRANSFER_STALLED")), 1);
	EXPECT_TRUE(transfer.IsStalled(GUEST));
	EXPECT_TRUE(transfer.IsSaveLoaded()) << "the host does not wait on a stalled guest to load";
	EXPECT_FALSE(transfer.IsSettled());
	transfer.ReportProgress(GUEST, 0.5f, false);
	EXPECT_FALSE(transfer.IsStalled(GUEST));
	EXPECT_TRUE(HasLine(setup, "SAVE_TRANSFER_RESUMED"));
	EXPECT_FALSE(transfer.IsSettled());
	transfer.ReportProgress(GUEST, 1.0f, true);
	Frame();
	EXPECT_TRUE(transfer.IsSettled());
}

// The host chooses a second save while the first is still on its way to its guest: the first's transfer ends, the
// second goes out in its place, and once the guest holds it the host loads the second.
TEST_F(SaveGameTransferTest, ASecondChoiceWhileTheFirstIsOnItsWayReplacesIt)
{
	WriteSaveAt("first.vrn", "1805.6.1");
	WriteSaveAt("second.vrn", "1806.2.1");
	CGameSetup& setup = OpenAs(NETWORK_ROLE_HOST);
	constexpr int32_t GUEST = 7;
	setup.OnPlayerConnected(CPlayerInfo("Bert", GUEST));
	ASSERT_EQ(setup.GetSaveEntries().size(), 2u);
	const auto entry = [&setup](const std::string& name) {
		for (CSaveGameEntry* save : setup.GetSaveEntries())
			if (save->GetFileName() == name)
				return save;
		ADD_FAILURE() << "no entry for " << name;
		return setup.GetSaveEntries().front();
	};
	entry("first.vrn")->GetCheckBox()->Check();
	Frame();
	CSaveGameTransfer& transfer = setup.GetSaveTransfer();
	ASSERT_FALSE(transfer.IsSettled()) << "the first save is on its way";
	entry("second.vrn")->GetCheckBox()->Check();
	EXPECT_EQ(transfer.GetSaveName(), "second.vrn");
	EXPECT_EQ(transfer.GetSaveChecksum(), static_cast<int32_t>(GetFileChecksum(CSaveGameFiles::GetFolder() + "second.vrn")));
	Frame();
	EXPECT_FALSE(transfer.IsSettled()) << "the second save is on its way";
	transfer.ReportProgress(GUEST, 1.0f, true);
	Frame();
	EXPECT_TRUE(transfer.IsSettled());
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1806.2.1"));
}

// The guest may still be on another panel when the host's save comes: its transfer moves all the same.
TEST_F(SaveGameTransferTest, AGuestOnAnotherPanelTakesTheSave)
{
	CByteBuffer packed;
	CLargeFileTransfer* transfer = AnnounceHostsOwnSave("elsewhere.vrn", packed);
	ASSERT_NE(transfer, nullptr);
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_CREDITS);
	Frame();
	Deliver(*transfer, packed);
	Frame();
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1805.6.1"));
}

TEST_F(SaveGameTransferTest, AChoiceWhoseFileWentAwayEndsWithALineAndSendsNothing)
{
	WriteSaveAt("gone.vrn", "1805.6.1");
	CGameSetup& setup = OpenAs(NETWORK_ROLE_HOST);
	ASSERT_EQ(setup.GetSaveEntries().size(), 1u);
	std::filesystem::remove(SaveFolder() / "gone.vrn");
	const CDate before = CGameState::GetInstance()->GetDate();
	setup.GetSaveEntries().front()->GetCheckBox()->Check();
	Frame();
	EXPECT_TRUE(HasLine(setup, "SAVE_MISSING"));
	EXPECT_FALSE(HasLine(setup, "TRANSERING_SAVE"));
	EXPECT_FALSE(setup.GetSaveTransfer().IsBusy());
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), before);
}

TEST_F(SaveGameTransferTest, AHostSaveLargerThanThePackingCapIsNotSent)
{
	std::string huge = WriteSaveAt("huge.vrn", "1805.6.1");
	huge.append(MAXIMUM_UNPACKED_SIZE + 1 - huge.size(), '\n');
	WriteFile("huge.vrn", huge);
	CGameSetup& setup = OpenAs(NETWORK_ROLE_HOST);
	ASSERT_EQ(setup.GetSaveEntries().size(), 1u);
	setup.GetSaveEntries().front()->GetCheckBox()->Check();
	EXPECT_TRUE(HasLine(setup, "COMPRESS_ERROR"));
	EXPECT_FALSE(HasLine(setup, "TRANSERING_SAVE"));
	EXPECT_FALSE(setup.GetSaveTransfer().IsBusy());
}

// Another program holds the host's transfer port when the guest looks for the save there: its tries are spent, the
// stall and the failure are told once, and the guest connects again and again while its host offers the save, each
// try bounded; once the host's server listens there, the save comes and loads.
TEST_F(SaveGameTransferTest, AGuestsLostStreamConnectsAgainWhileItsHostOffersTheSave)
{
	const CGamePortShift shift;
	constexpr int32_t GUEST = 2;
	constexpr uint64_t SECRET = 0x5EC2E7ull;
	const uint32_t loopback = htonl(INADDR_LOOPBACK);
	const std::string text = WriteSaveAt("far.vrn", "1805.6.1");
	std::filesystem::remove(SaveFolder() / "far.vrn");
	CGameSetup& setup = OpenAs(NETWORK_ROLE_CLIENT);
	ASSERT_TRUE(setup.IsConnected());
	const int held = HoldPort(SOCK_STREAM, GetLargeFilePort());
	ASSERT_GE(held, 0);
	// The guest's end, its waits short.
	auto guestEnd = std::make_unique<CTcpClient>(loopback, GUEST, SECRET, static_cast<uint16_t>(GetLargeFilePort()));
	guestEnd->SetAnswerTimeout(0.02);
	guestEnd->SetRetryDelay(0.001);
	guestEnd->Start();
	GetLargeFileEndpoint().socket = std::move(guestEnd);
	const CByteBuffer packed = Pack(text);
	CLargeFileTransfer* transfer = Announce("far.vrn", 1, static_cast<int32_t>(packed.GetSize()), 1, SECRET);
	ASSERT_NE(transfer, nullptr);
	const std::size_t lines = setup.GetChatLines().size();
	for (int frame = 0; frame < 5000 && setup.GetChatLines().size() == lines; ++frame)
	{
		Frame(0.0);
		usleep(500);
	}
	ASSERT_EQ(setup.GetChatLines().size(), lines + 2) << "the spent tries are told";
	EXPECT_EQ(setup.GetChatLines().back(), Localise("SAVE_TRANSFER_STALLED"));
	const std::string failure = setup.GetChatLines()[lines];
	for (int frame = 0; frame < 200; ++frame)
	{
		Frame(0.0);
		usleep(500);
	}
	const std::vector<std::string>& told = setup.GetChatLines();
	EXPECT_EQ(std::count(told.begin(), told.end(), failure), 1) << "told once: " << failure;
	EXPECT_EQ(std::count(told.begin(), told.end(), Localise("SAVE_TRANSFER_STALLED")), 1);
	ASSERT_EQ(setup.GetSaveTransfer().GetIncoming(), transfer) << "the guest still waits for the save";

	close(held);
	SLargeFileEndpoint hostEnd;
	hostEnd.socket = std::make_unique<CTcpServer>(static_cast<uint16_t>(GetLargeFilePort()), loopback);
	hostEnd.socket->Start();
	static_cast<CTcpServer*>(hostEnd.socket.get())->AllowClient(GUEST, loopback, SECRET);
	auto offered = std::make_unique<CByteBuffer>(packed);
	for (int frame = 0; frame < 20000 && CGameState::GetInstance()->GetDate() != CDate::FromString("1805.6.1"); ++frame)
	{
		if (offered)
			hostEnd.socket->Send(offered, GUEST);
		hostEnd.socket->Update();
		Frame(0.0);
		usleep(200);
	}
	EXPECT_EQ(CGameState::GetInstance()->GetDate(), CDate::FromString("1805.6.1"));
	EXPECT_TRUE(HasLine(setup, "SAVE_TRANSFER_DONE"));
}
