// The machine's fixed and CD-ROM drives, their free space and the memory figures, for the system report.
#pragma once

#include <cstdint>
#include <string>

class CSystemInformation
{
public:
	virtual ~CSystemInformation() = default;
	// Indexes run from 0 to the count minus 1.
	virtual std::string GetFixedDrive(int index) = 0;
	virtual int GetFixedDriveCount() = 0;
	// Free bytes of the fixed drive, including those reserved for the system.
	virtual std::uint64_t GetDriveFreeSpace(int index) = 0;
	virtual std::uint64_t GetDriveFreeBytes(int index) = 0;
	virtual std::string GetCdDrive(int index) = 0;
	virtual int GetCdDriveCount() = 0;
	// Bytes; figures beyond 32 bits are capped.
	virtual std::uint32_t GetAvailablePhysicalMemory() = 0;
	virtual std::uint32_t GetTotalPhysicalMemory() = 0;
	virtual std::uint32_t GetAvailableVirtualMemory() = 0;
	virtual std::uint32_t GetTotalVirtualMemory() = 0;
	// Percentage of physical memory in use, 0 to 100.
	virtual std::uint32_t GetMemoryLoad() = 0;
};
