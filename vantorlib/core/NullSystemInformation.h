// The system information of the null system interface: no drives and every figure 0.
#pragma once

#include "core/SystemInformation.h"

// Reports a machine with no drives, no memory and no load. Both drive counts are 0, so a loop from
// 0 to a count makes no pass, and a drive asked for directly gives an empty name or 0 bytes for
// any index.
class CNullSystemInformation : public CSystemInformation
{
public:
	std::string GetFixedDrive(int) override { return std::string(); }
	int GetFixedDriveCount() override { return 0; }
	std::uint64_t GetDriveFreeSpace(int) override { return 0; }
	std::uint64_t GetDriveFreeBytes(int) override { return 0; }
	std::string GetCdDrive(int) override { return std::string(); }
	int GetCdDriveCount() override { return 0; }
	std::uint32_t GetAvailablePhysicalMemory() override { return 0; }
	std::uint32_t GetTotalPhysicalMemory() override { return 0; }
	std::uint32_t GetAvailableVirtualMemory() override { return 0; }
	std::uint32_t GetTotalVirtualMemory() override { return 0; }
	std::uint32_t GetMemoryLoad() override { return 0; }
};
