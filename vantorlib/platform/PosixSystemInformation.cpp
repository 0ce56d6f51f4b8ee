/*
 * Splits a mount table into fixed and optical drives once, at construction, and answers the drive
 * queries from those two lists by index. File systems mounted later do not appear, while free
 * space is asked of the system on each call. The memory getters take a fresh kernel snapshot per
 * call, work in bytes and cap the amounts to 32 bits. A failed query shows as zero or an empty
 * string, not as an error.
 */
#include "platform/PosixSystemInformation.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>

namespace
{
// Larger amounts stick at 4294967295 instead of wrapping: 8 GiB would otherwise truncate to 0.
std::uint32_t Cap(unsigned long long bytes)
{
	return static_cast<std::uint32_t>(std::min<unsigned long long>(bytes, std::numeric_limits<std::uint32_t>::max()));
}

struct SMemory
{
	unsigned long long availPhys = 0;
	unsigned long long totalPhys = 0;
	unsigned long long availVirtual = 0;
	unsigned long long totalVirtual = 0;
};

SMemory QueryMemory()
{
	SMemory memory;
	struct sysinfo info;
	// On failure the figures stay zero, which GetMemoryLoad checks before it divides.
	if (::sysinfo(&info) != 0)
		return memory;
	// The kernel counts in units of mem_unit bytes; a zero unit is taken as plain bytes.
	const unsigned long long unit = info.mem_unit ? info.mem_unit : 1;
	memory.availPhys = (static_cast<unsigned long long>(info.freeram) + info.bufferram) * unit;
	memory.totalPhys = static_cast<unsigned long long>(info.totalram) * unit;
	memory.availVirtual = memory.availPhys + static_cast<unsigned long long>(info.freeswap) * unit;
	memory.totalVirtual = memory.totalPhys + static_cast<unsigned long long>(info.totalswap) * unit;
	return memory;
}

// Mount points in /proc/mounts write blanks and some other characters as octal escapes.
std::string Unescape(const std::string& field)
{
	std::string out;
	for (std::size_t i = 0; i < field.size(); ++i)
	{
		// An escape needs three characters after the backslash: \040 is octal for 32, a blank.
		// Other text is copied as it stands.
		if (field[i] == '\\' && i + 3 < field.size())
		{
			const std::string digits = field.substr(i + 1, 3);
			if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos)
			{
				out += static_cast<char>(std::stoi(digits, nullptr, 8));
				i += 3;
				continue;
			}
		}
		out += field[i];
	}
	return out;
}

std::string ReadWholeFile(const char* path)
{
	std::ifstream in(path);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}
}

CPosixSystemInformation::CPosixSystemInformation()
{
	ReadMounts(ReadWholeFile("/proc/mounts"));
}

CPosixSystemInformation::CPosixSystemInformation(const std::string& mountTable)
{
	ReadMounts(mountTable);
}

void CPosixSystemInformation::ReadMounts(const std::string& mountTable)
{
	// Sets order the mount points and drop one that is listed twice.
	std::set<std::string> fixed;
	std::set<std::string> cd;
	std::istringstream lines(mountTable);
	std::string line;
	while (std::getline(lines, line))
	{
		std::istringstream fields(line);
		std::string device, mountPoint, type;
		if (!(fields >> device >> mountPoint >> type))
			continue;
		// Leaves out entries such as proc or tmpfs, whose device field is not a path under /dev/.
		if (device.rfind("/dev/", 0) != 0)
			continue;
		if (type == "iso9660" || type == "udf")
			cd.insert(Unescape(mountPoint));
		else
			fixed.insert(Unescape(mountPoint));
	}
	m_FixedDrives.assign(fixed.begin(), fixed.end());
	m_CdDrives.assign(cd.begin(), cd.end());
}

std::string CPosixSystemInformation::GetFixedDrive(int index)
{
	return index >= 0 && index < GetFixedDriveCount() ? m_FixedDrives[static_cast<std::size_t>(index)] : std::string();
}

int CPosixSystemInformation::GetFixedDriveCount()
{
	return static_cast<int>(m_FixedDrives.size());
}

std::uint64_t CPosixSystemInformation::GetDriveFreeSpace(int index)
{
	const std::string root = GetFixedDrive(index);
	struct statvfs status;
	if (root.empty() || ::statvfs(root.c_str(), &status) != 0)
		return 0;
	// Free blocks are counted in units of f_frsize and include those reserved for root.
	return static_cast<std::uint64_t>(status.f_bfree) * status.f_frsize;
}

std::uint64_t CPosixSystemInformation::GetDriveFreeBytes(int index)
{
	return GetDriveFreeSpace(index);
}

std::string CPosixSystemInformation::GetCdDrive(int index)
{
	return index >= 0 && index < GetCdDriveCount() ? m_CdDrives[static_cast<std::size_t>(index)] : std::string();
}

int CPosixSystemInformation::GetCdDriveCount()
{
	return static_cast<int>(m_CdDrives.size());
}

std::uint32_t CPosixSystemInformation::GetAvailablePhysicalMemory()
{
	return Cap(QueryMemory().availPhys);
}

std::uint32_t CPosixSystemInformation::GetTotalPhysicalMemory()
{
	return Cap(QueryMemory().totalPhys);
}

std::uint32_t CPosixSystemInformation::GetAvailableVirtualMemory()
{
	return Cap(QueryMemory().availVirtual);
}

std::uint32_t CPosixSystemInformation::GetTotalVirtualMemory()
{
	return Cap(QueryMemory().totalVirtual);
}

std::uint32_t CPosixSystemInformation::GetMemoryLoad()
{
	const SMemory memory = QueryMemory();
	if (memory.totalPhys == 0)
		return 0;
	// The min keeps the unsigned difference from wrapping. With 8000 bytes in total and 2000
	// available this gives 6000 * 100 / 8000 = 75.
	return static_cast<std::uint32_t>((memory.totalPhys - std::min(memory.availPhys, memory.totalPhys)) * 100 / memory.totalPhys);
}
