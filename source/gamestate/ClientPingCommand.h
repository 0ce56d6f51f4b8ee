// The command by which every machine reports its game date once a tick, so that the host can slow down
// or pause for machines that fall behind.
#pragma once

#include "network/Command.h"

#include <cstdint>

class CClientPingCommand : public CCommand
{
public:
	CClientPingCommand();
	CClientPingCommand(int32_t date, int32_t machineId);
	CClientPingCommand(const CClientPingCommand& other) = default;

	// After the base keys: "date" (hours) and "machineid".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Stores the date in the machine's player record; on the host, reacts to the machine's lag.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// The machine id names a machine, and the date lies in the calendar.
	bool IsValid() const override;
	// A machine reports only its own date.
	bool IsAllowedFrom(int32_t machine) const override { return machine == m_MachineId; }

	int32_t GetDate() const { return m_Date; }
	int32_t GetMachineId() const { return m_MachineId; }

private:
	int32_t m_Date = 0;
	int32_t m_MachineId = -1;
};
