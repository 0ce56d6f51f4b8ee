// The saved game a game starts from, brought to every machine: the host reads, packs and sends the chosen save once
// per choice (keeping the packed bytes for players who join later) and loads it when every player holds it; a client
// takes the host's bytes, or its own identical copy, checks them whole and loads them. A transfer that fails or
// stops moving ends with a line in the screen's chat.
#pragma once

#include "core/ByteBuffer.h"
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
	// A transfer whose progress stands still this long is given up.
	static constexpr double STALL_SECONDS = 30.0;

	explicit CSaveGameTransfer(CGameSetup& screen);
	~CSaveGameTransfer() override;
	CSaveGameTransfer(const CSaveGameTransfer&) = delete;
	CSaveGameTransfer& operator=(const CSaveGameTransfer&) = delete;

	// The save of that name becomes the game's start: in single play it loads at the next step; the host also
	// packs it and sends it to every other player. Ignored while a save is on its way.
	void Choose(const std::string& name);
	// The work of a frame: transfers polled, a complete save loaded, stalled transfers given up.
	void Step();
	// A player who joined after the choice gets the packed save too.
	void SendToLatePlayer(int32_t machine);
	// A player who left is waited for no more.
	void ForgetPlayer(int32_t machine);
	// The chosen save is put aside: the transfers end and nothing is chosen.
	void Drop();

	const std::string& GetSaveName() const { return m_SaveName; }
	int32_t GetSaveChecksum() const { return m_SaveChecksum; }
	bool IsBusy() const { return m_Busy; }
	bool IsSaveLoaded() const { return m_SaveLoaded; }
	// Every player holds the chosen save or waits for nothing: no transfer failed or stalled.
	bool IsSettled() const { return !m_Busy && m_FailedMachines.empty(); }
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
		double lastChange = 0.0;
		bool complete = false;
	};

	bool IsHosting();
	static bool IsClient();
	// Reads and packs the chosen save; false, with the reason in the chat, when it cannot.
	bool PackChosenSave();
	void StepHost();
	void StepClient();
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
	std::set<int32_t> m_FailedMachines;
	std::unique_ptr<CLargeFileTransfer> m_Incoming;
	bool m_UseLocalCopy = false;
	int32_t m_IncomingReceived = 0;
	double m_IncomingChange = 0.0;
	bool m_Busy = false;
	bool m_SaveLoaded = false;
};
