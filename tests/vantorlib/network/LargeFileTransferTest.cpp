/*
 * Checks that a file handed to a sending transfer reaches a receiving transfer unchanged, either
 * over a loopback TCP stream or cut into chunks carried by commands. Both machines live in one
 * process: the sender is pointed at the fixture's own endpoint, while the receiver uses the
 * process-wide one from GetLargeFileEndpoint. A stream test connects the two ends, announces the
 * file through a command that is serialised and executed, then calls Update on both sides until a
 * condition holds or the rounds run out. Progress and new transfers come back through the handler,
 * whose records the tests compare. Further tests cover validity and permission of the commands,
 * the cleaning of file names and the text form of keys.
 */
#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "core/TcpException.h"
#include "network/CommandStream.h"
#include "network/FileChunkReceived.h"
#include "network/LargeFileHandler.h"
#include "network/LargeFileTransfer.h"
#include "network/SendFileChunk.h"
#include "network/Session.h"
#include "network/StartFileTransfer.h"
#include "network/TcpClient.h"
#include "network/TcpLargeFileTransfer.h"
#include "network/TcpServer.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
	// In network byte order, as both the listening and the connecting socket are given it.
	const uint32_t LOOPBACK_ADDRESS = htonl(INADDR_LOOPBACK);
	constexpr int32_t RECEIVER = 2;
	// Given to the server's AllowClient and to the client alike, since the client has to prove
	// itself with the value the server expects.
	constexpr uint64_t SECRET = 0x0123456789ABCDEFull;

	CByteBuffer FilePattern(std::size_t size)
	{
		CByteBuffer buffer;
		buffer.Resize(size);
		// 131 is odd, so the first term alone repeats every 256 bytes and would make all 1024-byte
		// chunks equal. Adding i / 977 shifts the pattern: byte 0 is 0, but byte 1024 is 0 + 1 =
		// 1, so chunks that are swapped or repeated show up in a comparison.
		for (std::size_t i = 0; i < size; ++i)
			buffer.GetData()[i] = static_cast<uint8_t>((i * 131 + i / 977) & 0xFF);
		return buffer;
	}

	struct SProgress
	{
		int user;
		float fraction;
		bool done;
	};

	// The receiving screen: keeps what it is told; the transfers it is handed are the test's to delete.
	class CTestHandler : public CLargeFileHandler
	{
	public:
		explicit CTestHandler(CSession* session) : m_Session(session) {}
		void ReportProgress(int user, float fraction, bool done) override { reports.push_back({user, fraction, done}); }
		// Nothing is removed when a transfer is deleted, so an older entry may dangle; compare
		// these pointers, and follow one only while its transfer is known to live.
		void RegisterTransfer(CLargeFileTransfer* transfer) override { registered.push_back(transfer); }
		CSession* GetSession() override { return m_Session; }

		std::vector<SProgress> reports;
		std::vector<CLargeFileTransfer*> registered;

	private:
		CSession* m_Session;
	};

	// The command as another machine's transfer would send it: written and read in binary form.
	std::unique_ptr<CCommand> AsReceived(const CCommand& command)
	{
		// The result is a separate object owned by the caller, so the original command, and the
		// transfer it was built from, may be gone before it is executed.
		return std::unique_ptr<CCommand>(ReadCommandBinary(WriteCommandBinary(command), "receiver"));
	}

	// Plays both machines of a transfer. Raw pointers returned by Announce belong to m_Received
	// and last until the next Announce or TearDown, whichever comes first.
	class LargeFileTransferTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			m_Log = CLogCapture::Install();
			InitIds(0, 1);
			// Clears what an earlier test may have left registered, so that the large file
			// commands are added to an empty registry.
			CommandRegistryDeleteAll();
			RegisterLargeFileCommands();
			// Progress reports carry this id as their user, which the megabyte test checks.
			m_Receiver.SetOwnMachineId(RECEIVER);
		}
		void TearDown() override
		{
			// The receiving transfer goes first, while the handler, the shared endpoint and the id
			// registry it was made with still exist.
			m_Received.reset();
			m_Handler.reset();
			// The endpoint outlives the fixture, so all three of its fields are put back by hand;
			// a leftover socket or count would leak into the next test.
			GetLargeFileEndpoint().socket.reset();
			GetLargeFileEndpoint().users = 0;
			GetLargeFileEndpoint().keep = false;
			CommandRegistryDeleteAll();
			ShutdownIds();
			CLogCapture::Remove();
		}

		// The sending side listens on its own end; this machine's shared end is the receiver's client.
		void ConnectEnds()
		{
			// Port 0 lets the system pick a free port, which is why the client below asks the
			// started server for the real one.
			m_SenderEnd.socket = std::make_unique<CTcpServer>(0, LOOPBACK_ADDRESS);
			m_SenderEnd.socket->Start();
			m_SenderEnd.users = 1;
			auto* server = static_cast<CTcpServer*>(m_SenderEnd.socket.get());
			// The server must know the client's id, address and secret before the client starts,
			// or it could meet a connection it does not expect.
			server->AllowClient(RECEIVER, LOOPBACK_ADDRESS, SECRET);
			GetLargeFileEndpoint().socket = std::make_unique<CTcpClient>(LOOPBACK_ADDRESS, RECEIVER, SECRET, server->GetPort());
			GetLargeFileEndpoint().socket->Start();
			GetLargeFileEndpoint().users = 1;
		}

		// The receiving object that the sender's announcement makes on this machine.
		// The receiving transfer it held before goes, as the screen lets the one it replaces go.
		CLargeFileTransfer* Announce(const std::string& name, int32_t size, int32_t carrier, uint64_t key = 0)
		{
			CIdPair pair;
			std::unique_ptr<CCommand> received;
			{
				// The announcing transfer lives in this inner scope so that it is gone before the
				// command runs. Both machines share one id registry here, and a transfer still
				// found under the pair would be updated instead of a new one being made. The pair
				// is therefore copied out first.
				CLargeFileTransfer remote(CIdPair(), 1);
				remote.SetNameAndChecksum(name, 4711);
				remote.SetExpectedCount(size);
				pair = remote.GetPair();
				CStartFileTransfer announcement(remote, carrier);
				announcement.SetKey(key);
				received = AsReceived(announcement);
			}
			EXPECT_TRUE(received->IsValid());
			received->Execute();
			CLargeFileTransfer* transfer = CLargeFileTransfer::Find(pair);
			// Takes ownership and deletes the transfer of an earlier call only now, after the new
			// one exists. Pointers from that earlier call are dead from here on.
			m_Received.reset(transfer);
			return transfer;
		}

		// Updates both ends while the condition holds, at most 2000 times.
		template <class Condition>
		static void UpdateWhile(CLargeFileTransfer& sender, CLargeFileTransfer& receiver, Condition condition)
		{
			// Ends silently whether the condition turned false or the rounds ran out, so callers
			// assert the state they waited for. The receiver's session is not updated here, unlike
			// in Run.
			for (int i = 0; i < 2000 && condition(); ++i)
			{
				sender.Update();
				receiver.Update();
				usleep(50);
			}
		}

		void Run(CLargeFileTransfer& sender, CLargeFileTransfer& receiver, int rounds = 4000)
		{
			// A complete file is not enough to stop: the loop also waits until the newest report
			// says done, and updates the session meanwhile. The check for an empty list must come
			// before back().
			for (int i = 0; i < rounds && !(receiver.IsComplete() && !m_Handler->reports.empty() && m_Handler->reports.back().done); ++i)
			{
				sender.Update();
				receiver.Update();
				m_Receiver.Update();
				usleep(50);
			}
		}

		CLogCapture* m_Log = nullptr;
		// Declared before the handler, which keeps a plain pointer to it, so that it is built
		// earlier and destroyed later.
		CSession m_Receiver{CGameInfo("receiver", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
		std::unique_ptr<CTestHandler> m_Handler = std::make_unique<CTestHandler>(&m_Receiver);
		SLargeFileEndpoint m_SenderEnd;
		std::unique_ptr<CLargeFileTransfer> m_Received;
	};
}

TEST_F(LargeFileTransferTest, MegabyteArrivesIdenticalWithProgressEndingInDone)
{
	ConnectEnds();
	const CByteBuffer file = FilePattern(1 << 20);
	CTcpLargeFileTransfer sender(CIdPair(), RECEIVER);
	// Without this the sender would work on the shared endpoint, which in these tests is the
	// receiver's client. It has to come before Start.
	sender.UseEndpoint(&m_SenderEnd);
	sender.AttachSession(nullptr);
	sender.SetNameAndChecksum("Game 1.vsg", 4711);
	sender.Start(file);
	// On the stream the expected count is in bytes; with the command carrier it is the number of
	// chunks.
	EXPECT_EQ(sender.GetExpectedCount(), 1 << 20);
	EXPECT_EQ(sender.GetPendingSendCount(), 1u) << "the receiver has not announced itself yet";

	// Mixed separators and parent steps are announced on purpose; only the last part of the path
	// may remain as the name.
	CLargeFileTransfer* receiver = Announce("../../saves\\Game 1.vsg", 1 << 20, 1);
	ASSERT_NE(receiver, nullptr);
	EXPECT_NE(dynamic_cast<CTcpLargeFileTransfer*>(receiver), nullptr);
	EXPECT_EQ(receiver->GetName(), "Game 1.vsg");
	EXPECT_EQ(receiver->GetChecksum(), 4711);
	ASSERT_EQ(m_Handler->registered.size(), 1u);

	Run(sender, *receiver);
	ASSERT_TRUE(receiver->IsComplete());
	EXPECT_TRUE(receiver->IsOk());
	ASSERT_NE(receiver->GetData(), nullptr);
	EXPECT_TRUE(*receiver->GetData() == file);
	EXPECT_EQ(sender.GetPendingSendCount(), 0u);

	const std::vector<SProgress>& reports = m_Handler->reports;
	ASSERT_FALSE(reports.empty());
	// However many updates the megabyte takes, the number of reports stays bounded. Below, each
	// fraction must exceed the one before, and done may be set on the last report alone.
	EXPECT_LE(reports.size(), 101u);
	for (std::size_t i = 0; i < reports.size(); ++i)
	{
		EXPECT_EQ(reports[i].user, RECEIVER);
		EXPECT_EQ(reports[i].done, i + 1 == reports.size());
		if (i > 0)
		{
			EXPECT_GT(reports[i].fraction, reports[i - 1].fraction);
		}
	}
	EXPECT_FLOAT_EQ(reports.back().fraction, 1.0f);
}

TEST_F(LargeFileTransferTest, VanishingSenderIsReportedOnce)
{
	ConnectEnds();
	CLargeFileTransfer* receiver = Announce("save.vsg", 2 << 20, 1);
	ASSERT_NE(receiver, nullptr);
	{
		CTcpLargeFileTransfer sender(CIdPair(), RECEIVER);
		sender.UseEndpoint(&m_SenderEnd);
		sender.Start(FilePattern(2 << 20));
		// Stops at the first bytes received, so the sender is destroyed with the file partly
		// across. The two assertions after the loop make sure of that; otherwise the loss would
		// not be tested.
		for (int i = 0; i < 2000 && receiver->GetReceivedCount() == 0; ++i)
		{
			sender.Update();
			receiver->Update();
		}
		ASSERT_GT(receiver->GetReceivedCount(), 0);
		ASSERT_FALSE(receiver->IsComplete());
	}
	// The last transfer on the sending end took the end with it.
	EXPECT_EQ(m_SenderEnd.socket, nullptr);

	int errorsShown = 0;
	for (int i = 0; i < 300; ++i)
	{
		receiver->Update();
		// TakeErrorShown tells whether the current error was shown before and marks it as shown.
		// The first call gives false and the later ones true, so 300 updates count one error.
		if (!receiver->IsOk() && !receiver->TakeErrorShown())
			++errorsShown;
	}
	EXPECT_EQ(errorsShown, 1);
	EXPECT_EQ(receiver->GetErrorText(), "TCP_SERVER_LOST");
	EXPECT_EQ(receiver->GetErrorCode(), 666);
	EXPECT_FALSE(receiver->IsComplete());
	EXPECT_EQ(receiver->GetData(), nullptr);
	EXPECT_EQ(m_Log->Count("Large file: Tcp error error."), 1);
}

// The sender drops the file on its way for another one, as a host does whose player chooses a second save: the
// receiver's end, connected for the first file, connects anew with the second's secret, and the second file arrives
// whole though the receiving transfer of the first goes after the second was announced.
TEST_F(LargeFileTransferTest, AFileSentInPlaceOfOneOnItsWayArrives)
{
	ConnectEnds();
	// Keeps the listening socket alive when the first transfer is deleted; without it the last
	// transfer would take the socket along, as in the test above.
	m_SenderEnd.keep = true;
	auto first = std::make_unique<CTcpLargeFileTransfer>(CIdPair(), RECEIVER);
	first->UseEndpoint(&m_SenderEnd);
	first->Start(FilePattern(2 << 20));
	CLargeFileTransfer* receiving = Announce("first.vsg", 2 << 20, 1);
	ASSERT_NE(receiving, nullptr);
	UpdateWhile(*first, *receiving, [&] { return receiving->GetReceivedCount() == 0; });
	ASSERT_GT(receiving->GetReceivedCount(), 0);
	ASSERT_FALSE(receiving->IsComplete());
	first.reset();

	constexpr uint64_t SECOND_SECRET = 0x0FEDCBA987654321ull;
	// The same receiver id is admitted again under the new secret before the announcement hands
	// that secret to the receiver.
	static_cast<CTcpServer*>(m_SenderEnd.socket.get())->AllowClient(RECEIVER, LOOPBACK_ADDRESS, SECOND_SECRET);
	const CByteBuffer file = FilePattern(300000);
	CTcpLargeFileTransfer second(CIdPair(), RECEIVER);
	second.UseEndpoint(&m_SenderEnd);
	second.Start(file);
	// Deletes the first receiving transfer once the second exists, so receiving must not be used
	// after this line. The new transfer has to survive that deletion with its connection intact.
	CLargeFileTransfer* replacing = Announce("second.vsg", 300000, 1, SECOND_SECRET);
	ASSERT_NE(replacing, nullptr);
	Run(second, *replacing);
	ASSERT_TRUE(replacing->IsComplete());
	EXPECT_TRUE(replacing->IsOk());
	ASSERT_NE(replacing->GetData(), nullptr);
	EXPECT_TRUE(*replacing->GetData() == file);
}

// The receiver's connection goes while the file is on its way: the receiver connects again, as a guest whose stream is
// lost does while its host offers the save, and the sender, which keeps the file until the receiver has it whole,
// sends it again from its start.
TEST_F(LargeFileTransferTest, AFileWhoseReceiverLostItsConnectionArrivesWholeOverItsNextOne)
{
	ConnectEnds();
	const CByteBuffer file = FilePattern(2 << 20);
	CTcpLargeFileTransfer sender(CIdPair(), RECEIVER);
	sender.UseEndpoint(&m_SenderEnd);
	sender.Start(file);
	// The secret is passed as the key this time, so that the transfer itself holds what the server
	// expects when it connects again.
	CLargeFileTransfer* receiver = Announce("lost.vsg", 2 << 20, 1, SECRET);
	ASSERT_NE(receiver, nullptr);
	UpdateWhile(sender, *receiver, [&] { return receiver->GetReceivedCount() == 0; });
	ASSERT_GT(receiver->GetReceivedCount(), 0);
	ASSERT_FALSE(receiver->IsComplete());
	// Closes the one connection but leaves the server listening, so Reconnect has something to
	// reach.
	m_SenderEnd.socket->CloseClient(RECEIVER);
	UpdateWhile(sender, *receiver, [&] { return receiver->IsOk(); });
	ASSERT_FALSE(receiver->IsOk()) << "the receiver noticed its loss";
	ASSERT_TRUE(receiver->Reconnect());
	Run(sender, *receiver);
	ASSERT_TRUE(receiver->IsComplete());
	EXPECT_TRUE(receiver->IsOk());
	ASSERT_NE(receiver->GetData(), nullptr);
	EXPECT_TRUE(*receiver->GetData() == file);
}

TEST_F(LargeFileTransferTest, MessageOfAnotherSizeThanAnnouncedEndsWithAnError)
{
	ConnectEnds();
	// The announcement says 5000 bytes and the sender delivers 4000; the receiver must report an
	// error and hand out no data.
	CLargeFileTransfer* receiver = Announce("save.vsg", 5000, 1);
	CTcpLargeFileTransfer sender(CIdPair(), RECEIVER);
	sender.UseEndpoint(&m_SenderEnd);
	sender.Start(FilePattern(4000));
	UpdateWhile(sender, *receiver, [&] { return receiver->IsOk(); });
	EXPECT_FALSE(receiver->IsOk());
	// This first call returns false and marks the error as shown, which is why the call after 20
	// more updates is expected to return true.
	EXPECT_FALSE(receiver->TakeErrorShown());
	EXPECT_FALSE(receiver->IsComplete());
	EXPECT_EQ(receiver->GetData(), nullptr);
	for (int i = 0; i < 20; ++i)
		receiver->Update();
	EXPECT_TRUE(receiver->TakeErrorShown()) << "the same error is shown once";

	// A second, different error is shown once again: the sender goes away in the middle of the next message.
	auto next = std::make_unique<CByteBuffer>(FilePattern(400000));
	// Sent directly through the socket, past the sending transfer, so the receiver gets a message
	// it has no use for but that is long enough to be cut off.
	ASSERT_TRUE(m_SenderEnd.socket->Send(next, RECEIVER));
	const auto* client = static_cast<const CTcpClient*>(GetLargeFileEndpoint().socket.get());
	// Waits until the client holds a part of the message. Dropping the server before that would
	// not be a loss in the middle of one.
	for (int i = 0; i < 2000 && !client->IsReceivingMessage(); ++i)
	{
		m_SenderEnd.socket->Update();
		receiver->Update();
		usleep(50);
	}
	ASSERT_TRUE(client->IsReceivingMessage());
	m_SenderEnd.socket.reset();
	int shown = 0;
	for (int i = 0; i < 100; ++i)
	{
		receiver->Update();
		// Counts the calls that return false. The new error differs from the size error already
		// shown, so exactly one of the 100 calls does.
		shown += receiver->TakeErrorShown() ? 0 : 1;
	}
	EXPECT_EQ(shown, 1);
	EXPECT_EQ(receiver->GetErrorText(), "TCP_SERVER_LOST");
}

TEST_F(LargeFileTransferTest, CommandCarrierSplitsIntoKilobyteChunksAndReassembles)
{
	// 2049 bytes make 1024 + 1024 + 1, so three chunks; 2048 is an exact multiple and must not
	// produce an empty third one.
	struct
	{
		std::size_t size;
		std::vector<std::string> lines;
	} cases[] = {
		{2049, {"Appending #0 size: 1024", "Appending #1 size: 1024", "Appending #2 size: 1"}},
		{2048, {"Appending #0 size: 1024", "Appending #1 size: 1024"}},
	};
	for (const auto& c : cases)
	{
		// Both sizes log the same lines into one capture, so the counts are taken beforehand and
		// only the increase is compared.
		std::vector<int> before;
		for (const std::string& line : c.lines)
			before.push_back(m_Log->Count(line));
		const CByteBuffer file = FilePattern(c.size);
		CLargeFileTransfer sender(CIdPair(), RECEIVER);
		sender.Start(file);
		EXPECT_EQ(sender.GetExpectedCount(), static_cast<int32_t>(c.lines.size())) << c.size;
		EXPECT_EQ(sender.GetQueuedChunkCount(), c.lines.size());
		for (std::size_t i = 0; i < c.lines.size(); ++i)
			EXPECT_EQ(m_Log->Count(c.lines[i]) - before[i], 1) << c.lines[i];

		CLargeFileTransfer receiver(CIdPair(), -1);
		receiver.AttachSession(&m_Receiver);
		receiver.SetExpectedCount(sender.GetExpectedCount());
		// For 2049 bytes the last slice asks for 2048 to 3072, beyond the end, and must yield the
		// single byte left.
		for (std::size_t offset = 0; offset < c.size; offset += CLargeFileTransfer::CHUNK_SIZE)
		{
			// The chunk names the receiver itself as its transfer, so executing the command read
			// back appends to it; the sender serves only to check the splitting.
			std::unique_ptr<CCommand> chunk = AsReceived(CSendFileChunk(receiver, file.Slice(offset, offset + CLargeFileTransfer::CHUNK_SIZE)));
			ASSERT_TRUE(chunk->IsValid());
			chunk->Execute();
		}
		EXPECT_TRUE(receiver.IsComplete());
		EXPECT_TRUE(*receiver.GetData() == file);
		// A chunk after completion is ignored.
		AsReceived(CSendFileChunk(receiver, file.Slice(0, 10)))->Execute();
		EXPECT_EQ(receiver.GetData()->GetSize(), c.size);
	}
}

TEST_F(LargeFileTransferTest, CommandsCarryTheirMembersAndRefuseWhatIsOutOfRange)
{
	CLargeFileTransfer transfer(CIdPair(), RECEIVER);
	transfer.SetNameAndChecksum("a.vsg", 99);
	// One value just below the allowed range and, next, one just above it. The announcement takes
	// the count when it is built, so each case builds a new one.
	transfer.SetExpectedCount(-1);
	EXPECT_FALSE(AsReceived(CStartFileTransfer(transfer, 1))->IsValid());
	transfer.SetExpectedCount(int32_t(CTcpSocket::MAXIMUM_MESSAGE_SIZE) + 1);
	EXPECT_FALSE(AsReceived(CStartFileTransfer(transfer, 1))->IsValid());
	EXPECT_FALSE(AsReceived(CSendFileChunk(transfer, FilePattern(CLargeFileTransfer::CHUNK_SIZE + 1)))->IsValid());
	EXPECT_FALSE(CSendFileChunk(transfer, CByteBuffer()).IsValid());

	struct
	{
		// Fractions travel as whole thousandths: 0.12345 becomes 123, and the handler is then told
		// 0.123. What is lost beyond the third decimal stays lost.
		float fraction;
		int32_t raw;
	} fractions[] = {{0.5f, 500}, {1.0f, 1000}, {0.0f, 0}, {0.12345f, 123}};
	for (const auto& f : fractions)
	{
		std::unique_ptr<CCommand> received = AsReceived(CFileChunkReceived(RECEIVER, f.fraction, f.fraction == 1.0f));
		auto* progress = dynamic_cast<CFileChunkReceived*>(received.get());
		ASSERT_NE(progress, nullptr);
		EXPECT_EQ(progress->GetUp().GetRaw(), f.raw) << f.fraction;
		EXPECT_EQ(progress->IsDone(), f.fraction == 1.0f);
		progress->Execute();
		EXPECT_FLOAT_EQ(m_Handler->reports.back().fraction, f.raw / 1000.0f);
	}

	CFileChunkReceived nobody(-1, 0.5f, false);
	EXPECT_FALSE(nobody.IsValid());
	CFileChunkReceived progress(RECEIVER, 0.5f, false);
	EXPECT_TRUE(progress.IsAllowedFrom(RECEIVER));
	EXPECT_FALSE(progress.IsAllowedFrom(3)) << "a machine reports only its own progress";
	EXPECT_FALSE(CStartFileTransfer(transfer, 1).IsAllowedFrom(RECEIVER)) << "only the host announces files";
	EXPECT_FALSE(CSendFileChunk(transfer, FilePattern(10)).IsAllowedFrom(RECEIVER));
}

TEST_F(LargeFileTransferTest, RepeatedAnnouncementUpdatesTheTransferItHas)
{
	CLargeFileTransfer* first = Announce("a.vsg", 10, 5);
	ASSERT_NE(dynamic_cast<CTcpLargeFileTransfer*>(first), nullptr) << "any carrier but 0 is the stream";
	CStartFileTransfer again(*first, 5);
	// The command built above already holds the count 10, so setting the transfer to 0 shows that
	// executing it writes 10 back into the existing object.
	first->SetExpectedCount(0);
	std::unique_ptr<CCommand> received = AsReceived(again);
	received->Execute();
	EXPECT_EQ(first->GetExpectedCount(), 10);
	// The handler is told again although no new transfer was made, so it has to cope with
	// receiving the same pointer twice.
	ASSERT_EQ(m_Handler->registered.size(), 2u);
	EXPECT_EQ(m_Handler->registered[1], first);
}

TEST(LargeFileTransfer, ReceivedNamesArePlainFileNames)
{
	// Both slashes and backslashes count as separators, a remaining ".." becomes an empty name,
	// and a colon is dropped, so "C:evil.vsg" gives "Cevil.vsg".
	struct
	{
		const char* in;
		const char* out;
	} cases[] = {
		{"Game 1.vsg", "Game 1.vsg"},
		{"../../etc/passwd", "passwd"},
		{"..\\..\\autoexec.bat", "autoexec.bat"},
		{"..", ""},
		{"saves/..", ""},
		{"C:evil.vsg", "Cevil.vsg"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CLargeFileTransfer::MakePlainName(c.in), c.out) << c.in;
	EXPECT_EQ(CLargeFileTransfer::MakePlainName(std::string(1000, 'a')).size(), CLargeFileTransfer::MAXIMUM_NAME_LENGTH);
}

// The announcement of a stream transfer carries the transfer's secret to the receiver, which proves
// itself with it; the command kept afterwards for machines that join later holds it no more.
TEST_F(LargeFileTransferTest, StreamAnnouncementHandsTheSecretToTheReceiverAndKeepsNoCopy)
{
	CIdPair pair;
	std::unique_ptr<CCommand> received;
	{
		// Scoped as in Announce, so that executing makes a new transfer. The steps are repeated
		// here because the command itself is examined after it has run.
		CLargeFileTransfer remote(CIdPair(), RECEIVER);
		remote.SetNameAndChecksum("save.vsg", 4711);
		remote.SetExpectedCount(100);
		pair = remote.GetPair();
		CStartFileTransfer announcement(remote, 1);
		announcement.SetKey(0x00C0FFEE12345678ull);
		received = AsReceived(announcement);
	}
	auto* start = dynamic_cast<CStartFileTransfer*>(received.get());
	ASSERT_NE(start, nullptr);
	EXPECT_EQ(start->GetKey(), 0x00C0FFEE12345678ull);
	start->Execute();
	auto* transfer = dynamic_cast<CTcpLargeFileTransfer*>(CLargeFileTransfer::Find(pair));
	ASSERT_NE(transfer, nullptr);
	m_Received.reset(transfer);
	EXPECT_EQ(transfer->GetSecret(), 0x00C0FFEE12345678ull);
	// Executing moves the key into the transfer and zeroes it in the command. Written and read
	// once more, the command is still valid but carries 0.
	EXPECT_EQ(start->GetKey(), 0u);
	EXPECT_EQ(AsReceived(*start)->IsValid(), true);
	EXPECT_EQ(static_cast<CStartFileTransfer&>(*AsReceived(*start)).GetKey(), 0u);

	// Hexadecimal digits of either case are accepted up to 16 of them. A seventeenth digit, a
	// sign, a 0x prefix or a space makes the whole text count as 0, not just the part that cannot
	// be read.
	const struct
	{
		const char* text;
		uint64_t key;
	} texts[] = {{"00c0ffee12345678", 0x00C0FFEE12345678ull}, {"FFFFFFFFFFFFFFFF", ~0ull}, {"", 0}, {"12345678901234567", 0},
		{"-1", 0}, {"0x12", 0}, {"12 34", 0}};
	for (const auto& t : texts)
		EXPECT_EQ(CStartFileTransfer::KeyFromText(t.text), t.key) << t.text;
	// Written with leading zeros to a fixed 16 lower-case digits.
	EXPECT_EQ(CStartFileTransfer::KeyText(0xABCull), "0000000000000abc");
	EXPECT_NE(CTcpLargeFileTransfer::DrawSecret(), CTcpLargeFileTransfer::DrawSecret());
}
