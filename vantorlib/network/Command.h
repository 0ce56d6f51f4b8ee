// The base of every command: a change of the shared game that runs identically on every machine.
#pragma once

#include "script/Persistent.h"

#include <cstdint>
#include <string>

class CCommand : public CPersistent
{
public:
	// The tick stamp of a command no node has stamped yet.
	static constexpr uint16_t UNSTAMPED = 0xFFFF;
	// The sender machine of a command whose origin is not known.
	static constexpr int32_t UNKNOWN_MACHINE = 0;

	explicit CCommand(int type);
	// Commands sent straight to one machine (the lobby server's commands).
	CCommand(int type, uint32_t targetHost, uint16_t targetPort, bool targetAsynchronous);
	// Copies everything but the source name, which stays empty.
	CCommand(const CCommand& other);
	CCommand& operator=(const CCommand&) = delete;
	~CCommand() override;

	// Writes the tick stamp, the asynchronous flag and the identity; derived classes write their
	// own members first and then call this.
	void WriteMembers(CScriptWriter& writer) const override;
	// Takes the reader's name as source name when it has none; reads the base members and
	// skips any other key silently, so that derived classes can pass on what they do not know.
	void ReadMember(CScriptReader& reader, int keyword) override;

	virtual void Execute();
	virtual int GetType() const { return m_Type; }
	// What the command does, as the session counts its runs: its type, or the keyword of what a command that carries
	// one of several kinds of thing carries.
	virtual int GetCountedKind() const { return GetType(); }
	virtual uint32_t GetTargetHost() const { return m_TargetHost; }
	virtual uint16_t GetTargetPort() const { return m_TargetPort; }
	virtual void SetTargetPort(uint16_t port) { m_TargetPort = port; }
	virtual void SetTargetHost(uint32_t address) { m_TargetHost = address; }
	// Whether the session keeps a clone after executing it, for machines that join later.
	virtual bool ShouldStoreForSynch() const = 0;
	// A new command of the same class with the same parameters.
	virtual CCommand* Clone(std::string sourceName) const = 0;
	// Whether the command may run now. Every machine must answer alike, so the answer may depend on
	// the sender machine only where that is known everywhere: relayed commands reach clients without
	// it. Checks of who may send a command belong in IsAllowedFrom, which the host asks.
	virtual bool IsValid() const = 0;
	// Whether that machine may act for what the command names (a country command checks that the
	// machine controls the country). The host asks it of every command a client sends.
	virtual bool IsAllowedFrom(int32_t machine) const
	{
		(void)machine;
		return true;
	}

	// The one machine besides its sender that a private command is for (a whisper to a player), or UNKNOWN_MACHINE
	// for a command every machine runs. The host sends a private command to those two machines alone.
	virtual int32_t GetPrivateReceiver() const { return UNKNOWN_MACHINE; }

	int GetRegistryKey() const { return m_RegistryKey; }
	const std::string& GetSourceName() const { return m_SourceName; }
	void SetSourceName(std::string name) { m_SourceName = std::move(name); }
	uint16_t GetTickStamp() const { return m_TickStamp; }
	void SetTickStamp(uint16_t tick) { m_TickStamp = tick; }
	bool IsTargetAsynchronous() const { return m_TargetAsynchronous; }
	void SetTargetAsynchronous(bool value) { m_TargetAsynchronous = value; }
	uint32_t GetIdentity() const { return m_Identity; }
	void SetIdentity(uint32_t identity) { m_Identity = identity; }
	// The machine that posted or sent the command, as the node that took it in recorded it; it is
	// not written, so every node records it anew (clients see UNKNOWN_MACHINE on relayed commands).
	int32_t GetSenderMachine() const { return m_SenderMachine; }
	void SetSenderMachine(int32_t machine) { m_SenderMachine = machine; }

private:
	std::string m_SourceName;
	uint32_t m_TargetHost = 0;
	uint16_t m_TargetPort = 0;
	int m_Type;
	int m_RegistryKey;
	uint16_t m_TickStamp = UNSTAMPED;
	bool m_TargetAsynchronous = false;
	uint32_t m_Identity = 0;
	int32_t m_SenderMachine = UNKNOWN_MACHINE;
};
