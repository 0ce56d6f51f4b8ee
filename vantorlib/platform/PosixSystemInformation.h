// The platform system information: mounted disc file systems as drives, and the kernel's memory figures.
#pragma once

#include "core/SystemInformation.h"

#include <vector>

class CPosixSystemInformation : public CSystemInformation
{
public:
	// Reads the mounted file systems once: those on block devices are fixed drives, those of
	// optical discs (iso9660, udf) CD-ROM drives, each list ordered by mount point.
	CPosixSystemInformation();
	// Takes the drive lists from a table in the format of /proc/mounts.
	explicit CPosixSystemInformation(const std::string& mountTable);

	std::string GetFixedDrive(int index) override;
	int GetFixedDriveCount() override;
	std::uint64_t GetDriveFreeSpace(int index) override;
	std::uint64_t GetDriveFreeBytes(int index) override;
	std::string GetCdDrive(int index) override;
	int GetCdDriveCount() override;
	std::uint32_t GetAvailablePhysicalMemory() override;
	std::uint32_t GetTotalPhysicalMemory() override;
	std::uint32_t GetAvailableVirtualMemory() override;
	std::uint32_t GetTotalVirtualMemory() override;
	std::uint32_t GetMemoryLoad() override;

private:
	void ReadMounts(const std::string& mountTable);

	std::vector<std::string> m_FixedDrives;
	std::vector<std::string> m_CdDrives;
};
