// The version record that machines of a multiplayer game compare: a version name and the
// checksums of program and data, shown as the name with four letters.
#pragma once

#include "core/FixedPoint.h"
#include "script/Persistent.h"

#include <cstdint>
#include <string>

class CVersion : public CPersistent
{
public:
	explicit CVersion(std::string name);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Same executable value, data value and name; minValue is not compared.
	bool IsSameVersion(const CVersion& other) const;
	// The name and four letters drawn from the two values, as in "Talvora (JFFA)".
	std::string GetText() const;

	// Each adds checksums into the data value, wrapping.
	void AddFile(const std::string& path);
	// A text's characters sum signed: one from 0x80 up lowers the sums, where a file's byte raises them.
	void AddText(const std::string& text);
	// A file read whole elsewhere: its bytes sum unsigned, as AddFile sums them.
	void AddBytes(const std::string& bytes);
	// Adds the files of the folder that end with the suffix, and with recurse those of every sub-folder.
	void AddDirectory(const std::string& folder, const std::string& suffix, bool recurse);

	int32_t GetExecutable() const { return m_Executable; }
	int32_t GetData() const { return m_Data; }
	const std::string& GetName() const { return m_Name; }
	CFixedPoint GetMinValue() const { return m_MinValue; }
	void SetExecutable(int32_t value) { m_Executable = value; }
	void SetData(int32_t value) { m_Data = value; }
	void SetName(const std::string& name) { m_Name = name; }

private:
	void AddChecksum(uint32_t checksum);

	CFixedPoint m_MinValue;
	int32_t m_Executable = 0;
	int32_t m_Data = 0;
	std::string m_Name;
};
