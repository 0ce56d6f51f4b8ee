/*
 * Brings the chosen save to the machines of a game and loads it, driven by repeated calls of Step.
 * On the host, Choose packs the file and opens one transfer per guest, ReportProgress marks each
 * as complete, and StepHost loads the save once no guest is left to wait for. On a client,
 * RegisterTransfer takes over the incoming transfer, and StepClient polls it, loads the result and
 * ends it. Both sides share m_Busy, which is true while a load or a transfer is still waited for,
 * and m_SaveLoaded.
 */
#include "frontend/SaveGameTransfer.h"

#include "application/GameApplication.h"
#include "core/Checksum.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/Mouse.h"
#include "core/SystemInterface.h"
#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"
#include "frontend/FrontEndIdler.h"
#include "frontend/GameSetup.h"
#include "frontend/NetworkRole.h"
#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"
#include "network/BufferCompression.h"
#include "network/LargeFileTransfer.h"
#include "network/Session.h"
#include "network/TcpLargeFileTransfer.h"
#include "rules/Localise.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <string_view>

namespace
{
constexpr int SAVE_TRANSFER_NORMAL_CURSOR = 0;
constexpr int SAVE_TRANSFER_BUSY_CURSOR = 1;
// The status text of a transfer with this error code is a localisation key.
constexpr int SAVE_TRANSFER_KEY_ERROR = 666;

CLog SaveTransferLog(int line)
{
	return CLog("gamesetup", line, LOG_MESSAGING_DEBUG);
}

// The checksum of this machine's save of that name; 0 when there is none.
uint32_t LocalSaveChecksum(const std::string& name, bool& exists)
{
	// The flag tells a missing file apart from a file whose checksum happens to be 0.
	std::string path;
	std::string error;
	exists = CSaveGameFiles::MakePath(name, path, error) && CVirtualFileSystem::FileExists(path);
	return exists ? GetFileChecksum(path) : 0;
}

std::string_view SaveTransferText(const CByteBuffer& bytes)
{
	// The view borrows the buffer's memory: the buffer must outlive it and stay unchanged.
	return std::string_view(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
}
}

CSaveGameTransfer::CSaveGameTransfer(CGameSetup& screen)
	: m_Screen(screen)
{
	// Without a system interface there is no clock, and Now() answers 0 throughout.
	if (CSystemInterface* system = GetSystemInterface())
		m_Clock.reset(system->CreateClock());
	if (m_Clock != nullptr)
		m_Clock->Start();
	m_Steps = CSteppedTime(Now());
}

CSaveGameTransfer::~CSaveGameTransfer()
{
	m_Outgoing.clear();
	m_Incoming.reset();
}

double CSaveGameTransfer::Now()
{
	return m_Clock != nullptr ? m_Clock->GetSeconds() : 0.0;
}

CSession* CSaveGameTransfer::GetSession()
{
	return m_Screen.GetOwner().GetSession();
}

bool CSaveGameTransfer::IsHosting()
{
	const CSession* session = GetSession();
	return session != nullptr && session->IsHosting();
}

// Goes by the role, not by the session: single play counts as no client and so runs StepHost like
// a host.
bool CSaveGameTransfer::IsClient()
{
	return GetNetworkRole() == NETWORK_ROLE_CLIENT;
}

void CSaveGameTransfer::SetCursor(int cursor)
{
	if (CMouse* mouse = m_Screen.GetOwner().GetApplication().GetMouse())
		mouse->SetCursor(cursor);
}

void CSaveGameTransfer::Choose(const std::string& name)
{
	// The host's save on its way to this machine stays; a choice made while this machine's own choice is on its way
	// replaces it: those transfers end, and the players get the new one.
	if (m_Incoming != nullptr)
		return;
	m_Outgoing.clear();
	m_StalledMachines.clear();
	m_Packed.reset();
	m_Busy = false;
	m_SaveName = name;
	m_SaveChecksum = -1;
	// An empty name only cancels: the old transfers are ended and nothing new is packed or sent.
	if (name.empty())
		return;
	SetCursor(SAVE_TRANSFER_BUSY_CURSOR);
	m_SaveLoaded = false;
	// Single play has nobody to send to: the next StepHost finds no outgoing transfer to wait for
	// and loads at once.
	if (GetNetworkRole() == NETWORK_ROLE_SINGLE)
	{
		m_Busy = true;
		return;
	}
	if (!PackChosenSave())
	{
		SetCursor(SAVE_TRANSFER_NORMAL_CURSOR);
		return;
	}
	m_Screen.AddChatLine(Localise("TRANSERING_SAVE"), false);
	// m_Busy and m_SaveLoaded are both false here, so SendToLatePlayer adds no chat line of its
	// own and the one above stands for all guests. Setting m_Busy before the loop would repeat it
	// for each machine.
	for (int32_t machine : m_Screen.GetOtherPlayerMachines())
		SendToLatePlayer(machine);
	m_Busy = true;
}

bool CSaveGameTransfer::PackChosenSave()
{
	std::string path;
	std::string text;
	std::string error;
	const double start = Now();
	if (!CSaveGameFiles::MakePath(m_SaveName, path, error) || !CSaveGameFiles::ReadWhole(path, text, error))
	{
		SaveTransferLog(__LINE__) << error << std::endl;
		m_Screen.AddChatLine(Localise("SAVE_MISSING"), false);
		return false;
	}
	SaveTransferLog(__LINE__) << "File save loaded in " << Now() - start << std::endl;
	const double packing = Now();
	const CByteBuffer bytes(text.data(), text.size());
	auto packed = std::make_unique<CByteBuffer>();
	if (!CompressBuffer(bytes, *packed))
	{
		m_Screen.AddChatLine(Localise("COMPRESS_ERROR"), false);
		return false;
	}
	SaveTransferLog(__LINE__) << "File compressed in " << Now() - packing << " to size " << packed->GetSize() << std::endl;
	// Set only once compression has succeeded: SendToLatePlayer takes a null m_Packed to mean that
	// there is nothing to send.
	m_Packed = std::move(packed);
	// Taken from the file and not from the packed bytes, because a client compares it with the
	// checksum of its own save file.
	m_SaveChecksum = static_cast<int32_t>(GetFileChecksum(path));
	SaveTransferLog(__LINE__) << "Sending " << m_SaveName << " with chksum " << m_SaveChecksum << std::endl;
	return true;
}

void CSaveGameTransfer::SendToLatePlayer(int32_t machine)
{
	if (m_Packed == nullptr || IsClient())
		return;
	CIdPair id;
	MakeDynamicId(id);
	// A machine already listed keeps its entry: assigning the new transfer destroys the old one,
	// so the still time and the flags have to start afresh with it.
	SOutgoing& outgoing = m_Outgoing[machine];
	m_StalledMachines.erase(machine);
	outgoing.transfer = std::make_unique<CTcpLargeFileTransfer>(id, machine);
	outgoing.complete = false;
	outgoing.stillSeconds = 0.0;
	m_Screen.ShowSaveProgress(machine, 0.0f);
	CLargeFileTransfer& transfer = *outgoing.transfer;
	transfer.AttachSession(GetSession());
	transfer.SetNameAndChecksum(m_SaveName, m_SaveChecksum);
	transfer.Start(*m_Packed);
	ShowFailure(transfer);
	// The save was chosen earlier and this player joined afterwards. Raising m_Busy again makes
	// StepHost wait for the newcomer, while m_SaveLoaded keeps it from loading the save a second
	// time.
	if (m_Busy || m_SaveLoaded)
	{
		m_Screen.AddChatLine(Localise("TRANSERING_SAVE"), false);
		m_Busy = true;
	}
}

void CSaveGameTransfer::ForgetPlayer(int32_t machine)
{
	// If this was the last player waited for, the next StepHost goes on to load.
	m_Outgoing.erase(machine);
	m_StalledMachines.erase(machine);
}

void CSaveGameTransfer::Drop()
{
	m_Outgoing.clear();
	m_StalledMachines.clear();
	m_Incoming.reset();
	m_Packed.reset();
	m_SaveName.clear();
	m_SaveChecksum = -1;
	m_Busy = false;
	m_SaveLoaded = false;
}

void CSaveGameTransfer::StopServing()
{
	if (IsHosting())
		ReleaseLargeFileEndpoint();
}

void CSaveGameTransfer::ShowFailure(CLargeFileTransfer& transfer)
{
	// This runs for every poll of a failed transfer; TakeErrorShown keeps the same failure from
	// filling the chat.
	if (transfer.IsOk() || transfer.TakeErrorShown())
		return;
	const std::string& text = transfer.GetErrorText();
	m_Screen.AddChatLine(transfer.GetErrorCode() == SAVE_TRANSFER_KEY_ERROR ? Localise(text.c_str()) : text, false);
}

bool CSaveGameTransfer::IsSettled() const
{
	// Stricter than the wait in StepHost: a stalled guest lets the host load, but this stays false
	// until that guest's transfer completes or the guest is forgotten.
	return !m_Busy && std::all_of(m_Outgoing.begin(), m_Outgoing.end(), [](const auto& entry) { return entry.second.complete; });
}

void CSaveGameTransfer::Step()
{
	// Stepped on every call, even when a client has nothing incoming, so that idle time is not
	// charged to a transfer that arrives later.
	const double stepped = m_Steps.Step(Now());
	if (!IsClient())
		StepHost(stepped);
	else if (m_Incoming != nullptr)
		StepClient(stepped);
}

void CSaveGameTransfer::StepHost(double stepped)
{
	// In the loop StepOutgoing stands left of the || so that it runs for every machine; the other
	// way round, the first guest still waited for would keep the rest from being polled.
	bool waiting = false;
	// A stalled player keeps its transfer: it may move again, and the host loads the save meanwhile.
	for (auto& [machine, outgoing] : m_Outgoing)
		waiting = StepOutgoing(machine, outgoing, stepped) || waiting;
	if (waiting || !m_Busy)
		return;
	// The save is loaded already, so this wait was for a late player only and just the busy state
	// ends.
	if (m_SaveLoaded)
	{
		m_Busy = false;
		SetCursor(SAVE_TRANSFER_NORMAL_CURSOR);
		return;
	}
	LoadOnHost();
}

bool CSaveGameTransfer::StepOutgoing(int32_t machine, SOutgoing& outgoing, double stepped)
{
	if (outgoing.complete)
		return false;
	outgoing.transfer->Update();
	ShowFailure(*outgoing.transfer);
	// ReportProgress sets this back to 0, so it grows only while the guest reports nothing. The
	// insert succeeds only the first time, which tells the stall once: the first step past 30
	// seconds writes the line, later ones do not.
	outgoing.stillSeconds += stepped;
	if (outgoing.stillSeconds > STALL_SECONDS && m_StalledMachines.insert(machine).second)
		m_Screen.AddChatLine(Localise("SAVE_TRANSFER_STALLED"), false);
	// A transfer that failed is still waited for until its still time passes the limit; only then
	// does it stop holding the host back.
	return !m_StalledMachines.contains(machine);
}

void CSaveGameTransfer::LoadOnHost()
{
	// Cleared before the load, so that a refused save is not tried again on the next step.
	m_Busy = false;
	SetCursor(SAVE_TRANSFER_NORMAL_CURSOR);
	std::string error;
	if (!CGameState::GetInstance()->LoadSaveGameFromFile(m_SaveName, error))
	{
		m_SaveName.clear();
		m_Screen.OnChosenSaveFailed(error);
		return;
	}
	m_Screen.AddChatLine(Localise("SAVE_TRANSFER_DONE"), false);
	m_Screen.AddChatLine(Localise("SAVE_LOADED"), false);
	m_SaveLoaded = true;
	m_Screen.OnChosenSaveLoaded(true);
}

void CSaveGameTransfer::StepClient(double stepped)
{
	CLargeFileTransfer& incoming = *m_Incoming;
	// An own copy is complete already: the stream would count the host's bytes in again.
	if (!m_UseLocalCopy)
		incoming.Update();
	ShowFailure(incoming);
	if (!m_Busy)
		return;
	if (incoming.IsComplete())
	{
		SetCursor(SAVE_TRANSFER_BUSY_CURSOR);
		if (LoadOnClient())
		{
			m_SaveLoaded = true;
			m_Screen.OnChosenSaveLoaded(false);
		}
		// Reached after a refused load too, so the same bytes are not loaded again on the next
		// step. It destroys the transfer that the local reference names, so nothing may use that
		// reference afterwards.
		EndIncoming();
		return;
	}
	if (incoming.IsOk())
		return WatchIncoming(stepped);
	// A lost stream connects again while the host is there to offer the save: the save stopped arriving, told at
	// once, and its failure told once. One that cannot, or whose host is gone, ends.
	if (!m_Screen.IsConnected() || !incoming.Reconnect())
		return EndIncoming();
	TellIncomingStalled();
}

void CSaveGameTransfer::WatchIncoming(double stepped)
{
	// Any difference counts as movement, not just growth, so a count that falls because a stream
	// starts over also ends the stall.
	if (m_Incoming->GetReceivedCount() != m_IncomingReceived)
	{
		m_IncomingReceived = m_Incoming->GetReceivedCount();
		m_IncomingStill = 0.0;
		if (m_IncomingStalled)
			m_Screen.AddChatLine(Localise("SAVE_TRANSFER_RESUMED"), false);
		m_IncomingStalled = false;
		return;
	}
	m_IncomingStill += stepped;
	if (m_IncomingStill > STALL_SECONDS)
		TellIncomingStalled();
}

void CSaveGameTransfer::TellIncomingStalled()
{
	// Shared by a silent stream and a lost one. The flag falls only when the count moves or a new
	// transfer is registered, so repeated reconnects add no further lines.
	if (m_IncomingStalled)
		return;
	m_IncomingStalled = true;
	m_Screen.AddChatLine(Localise("SAVE_TRANSFER_STALLED"), false);
}

bool CSaveGameTransfer::LoadOnClient()
{
	CGameState* state = CGameState::GetInstance();
	std::string error;
	// RegisterTransfer has already marked this transfer complete and posted it as done, so only
	// the load is left.
	if (m_UseLocalCopy)
	{
		if (state->LoadSaveGameFromFile(m_SaveName, error))
			return true;
		SaveTransferLog(__LINE__) << error << std::endl;
		m_Screen.AddChatLine(Localise("SAVE_RECEIVE_FAILED"), false);
		return false;
	}
	const CByteBuffer* received = m_Incoming->GetData();
	CByteBuffer unpacked;
	std::string path;
	// The host's bytes are checked whole before they replace the running game or this machine's file.
	const bool loaded = received != nullptr && CSaveGameFiles::MakePath(m_SaveName, path, error) &&
		DecompressBuffer(*received, unpacked) && state->LoadSaveGame(SaveTransferText(unpacked), path, error);
	SaveTransferLog(__LINE__) << "Received " << (received != nullptr ? received->GetSize() : 0) << std::endl;
	if (!loaded)
	{
		SaveTransferLog(__LINE__) << "The received save was refused " << error << std::endl;
		m_Screen.AddChatLine(Localise("SAVE_RECEIVE_FAILED"), false);
		return false;
	}
	// The game is loaded from memory by now, so a failed write is only logged and the client goes
	// on.
	if (!CWholeFile::Write(path, SaveTransferText(unpacked), error))
		SaveTransferLog(__LINE__) << "failed to store game locally " << error << std::endl;
	CSaveGameFiles::LogLoaded(path);
	// Posted only after the load succeeded; a refused save returns before this.
	m_Incoming->PostDone();
	m_Screen.AddChatLine(Localise("SAVE_TRANSFER_DONE"), false);
	return true;
}

void CSaveGameTransfer::EndIncoming()
{
	m_Incoming.reset();
	m_Busy = false;
	SetCursor(SAVE_TRANSFER_NORMAL_CURSOR);
}

void CSaveGameTransfer::RegisterTransfer(CLargeFileTransfer* transfer)
{
	// A transfer already held here must not get a second unique_ptr, which would delete it twice;
	// the loop below checks the outgoing ones for the same reason.
	if (transfer == nullptr || transfer == m_Incoming.get())
		return;
	for (const auto& [machine, outgoing] : m_Outgoing)
		if (outgoing.transfer.get() == transfer)
			return;
	// Owned from here on, so each early return below deletes the transfer.
	std::unique_ptr<CLargeFileTransfer> owned(transfer);
	if (!IsClient())
		return;
	// The stream carrier counts bytes, the command carrier chunks.
	const int64_t announced = dynamic_cast<CTcpLargeFileTransfer*>(transfer) != nullptr
		? owned->GetExpectedCount()
		: int64_t{owned->GetExpectedCount()} * CLargeFileTransfer::CHUNK_SIZE;
	if (announced < 0 || static_cast<uint64_t>(announced) > MAXIMUM_UNPACKED_SIZE)
	{
		m_Screen.AddChatLine(Localise("SAVE_RECEIVE_FAILED"), false);
		return;
	}
	m_Incoming = std::move(owned);
	m_SaveName = m_Incoming->GetName();
	bool exists = false;
	m_SaveChecksum = static_cast<int32_t>(LocalSaveChecksum(m_SaveName, exists));
	// Existence is tested as well because a missing file also yields 0, which would match an
	// announced checksum of 0.
	m_UseLocalCopy = exists && m_Incoming->GetChecksum() == m_SaveChecksum;
	if (m_UseLocalCopy)
	{
		// Complete from the start, so the next StepClient goes straight to the load.
		m_Incoming->MarkComplete();
		m_Incoming->PostDone();
		m_Screen.AddChatLine(Localise("LOADING_LOCAL_SAVE"), false);
	}
	m_IncomingReceived = m_Incoming->GetReceivedCount();
	m_IncomingStill = 0.0;
	m_IncomingStalled = false;
	m_SaveLoaded = false;
	m_Busy = true;
}

void CSaveGameTransfer::ReportProgress(int machine, float fraction, bool done)
{
	const auto found = m_Outgoing.find(machine);
	if (IsClient() || found == m_Outgoing.end())
		return;
	// Every report counts as movement, even one with an unchanged fraction.
	found->second.stillSeconds = 0.0;
	// The erase count is above 0 only for a machine told as stalled, so the resumed line always
	// follows a stalled one.
	if (m_StalledMachines.erase(machine) > 0)
		m_Screen.AddChatLine(Localise("SAVE_TRANSFER_RESUMED"), false);
	m_Screen.ShowSaveProgress(machine, fraction);
	if (done)
	{
		found->second.transfer->MarkComplete();
		found->second.complete = true;
	}
}
