// The saved game a game starts from, brought to every machine: the host reads, packs and sends the chosen save once
// per choice (keeping the packed bytes for players who join later) and loads it when every player holds it; a client
// takes the host's bytes, or its own identical copy, checks them whole and loads them. A transfer that stops moving
// is told in the screen's chat and goes on when it moves again; a guest's lost stream connects again while its host is
// there to offer the save.
#pragma once

#include "core/ByteBuffer.h"
#include "core/SteppedTime.h"
#include "network/LargeFileHandler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

class CClock;
class CGameSetup;
class CLargeFileTransfer;

class CSaveGameTransfer : public CLargeFileHandler
{
public:
	// A transfer whose progress stands still for this long of this machine's steps is told as stalled.
	static constexpr double STALL_SECONDS = 30.0;

	explicit CSaveGameTransfer(CGameSetup& screen);
	~CSaveGameTransfer() override;
	CSaveGameTransfer(const CSaveGameTransfer&) = delete;
	CSaveGameTransfer& operator=(const CSaveGameTransfer&) = delete;

	// The save of that name becomes the game's start: in single play it loads at the next step; the host also
	// packs it and sends it to every other player, in place of a save it was still sending. Ignored while the host's
	// save is on its way to this machine.
	void Choose(const std::string& name);
	// The work of a frame, whatever panel is shown: transfers polled, a complete save loaded, stalls told.
	void Step();
	// A player who joined after the choice gets the packed save too.
	void SendToLatePlayer(int32_t machine);
	// A player who left is waited for no more.
	void ForgetPlayer(int32_t machine);
	// The chosen save is put aside: the transfers end and nothing is chosen.
	void Drop();
	// A host stops listening for its guests: its game starts, or it leaves the setup.
	void StopServing();

	const std::string& GetSaveName() const { return m_SaveName; }
	int32_t GetSaveChecksum() const { return m_SaveChecksum; }
	bool IsBusy() const { return m_Busy; }
	bool IsSaveLoaded() const { return m_SaveLoaded; }
	// Every player holds the chosen save: no transfer is on its way.
	bool IsSettled() const;
	// Whether the transfer to that machine stands still.
	bool IsStalled(int32_t machine) const { return m_StalledMachines.contains(machine); }
	const CLargeFileTransfer* GetIncoming() const { return m_Incoming.get(); }

	// The host hears of a player's progress.
	void ReportProgress(int machine, float fraction, bool done) override;
	// A client is told of the save the host sends; the transfer is this handler's from now on.
	void RegisterTransfer(CLargeFileTransfer* transfer) override;
	CSession* GetSession() override;

private:
	struct SOutgoing
	{
		std::unique_ptr<CLargeFileTransfer> transfer;
		// Stepping time since the player's progress last changed.
		double stillSeconds = 0.0;
		bool complete = false;
	};

	bool IsHosting();
	static bool IsClient();
	// Reads and packs the chosen save; false, with the reason in the chat, when it cannot.
	bool PackChosenSave();
	void StepHost(double stepped);
	// Whether the transfer to that machine is on its way and moving.
	bool StepOutgoing(int32_t machine, SOutgoing& outgoing, double stepped);
	void StepClient(double stepped);
	// The received bytes counted: a stall told once, its end told once.
	void WatchIncoming(double stepped);
	void TellIncomingStalled();
	void LoadOnHost();
	// The client's received save (or its own copy) loaded; false when it was refused.
	bool LoadOnClient();
	void EndIncoming();
	// A failure of the transfer not shown yet goes to the chat once.
	void ShowFailure(CLargeFileTransfer& transfer);
	void SetCursor(int cursor);
	double Now();

	CGameSetup& m_Screen;
	std::unique_ptr<CClock> m_Clock;
	std::string m_SaveName;
	int32_t m_SaveChecksum = -1;
	std::unique_ptr<CByteBuffer> m_Packed;
	std::map<int32_t, SOutgoing> m_Outgoing;
	std::set<int32_t> m_StalledMachines;
	std::unique_ptr<CLargeFileTransfer> m_Incoming;
	bool m_UseLocalCopy = false;
	int32_t m_IncomingReceived = 0;
	double m_IncomingStill = 0.0;
	bool m_IncomingStalled = false;
	CSteppedTime m_Steps{0.0};
	bool m_Busy = false;
	bool m_SaveLoaded = false;
};
