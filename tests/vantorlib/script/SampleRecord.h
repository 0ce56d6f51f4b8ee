// A persistent record with one member of every kind the script writer writes, for the script tests.
#pragma once

#include "core/ByteBuffer.h"
#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "script/Keywords.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <string>
#include <vector>

// The nested object of the record, held once as leader and in a list as units. A member must have
// the same keyword in WriteMembers and ReadMember, because reading goes by key and not by
// position.
class CSampleChild : public CPersistent
{
public:
	int skill = 0;
	std::string name;
	// Counts PostRead calls for the tests. It is neither written nor compared, so a copy equals
	// its original whatever the count.
	int postReads = 0;

	void WriteMembers(CScriptWriter& writer) const override
	{
		writer.WriteInt(KEYWORD_SKILL, skill);
		writer.WriteString(KEYWORD_NAME, name);
	}
	void ReadMember(CScriptReader& reader, int keyword) override
	{
		switch (keyword)
		{
		case KEYWORD_SKILL: reader.ReadInt(skill); break;
		case KEYWORD_NAME: reader.ReadString(name); break;
		// A key not listed here goes to the base class, which records it as unexpected.
		default: CPersistent::ReadMember(reader, keyword); break;
		}
	}
	void PostRead() override { ++postReads; }
	bool operator==(const CSampleChild& other) const { return skill == other.skill && name == other.name; }
};

// A new member has to be added to WriteMembers, ReadMember, operator== and Filled alike. If
// operator== leaves it out, a value lost on the way still passes the round trip.
class CSampleRecord : public CPersistent
{
public:
	int strength = 0;
	CFixedPoint morale;
	// Stored under the land morale keyword, so that a second fixed-point value can carry a minus
	// sign.
	CFixedPoint negative;
	std::string name;
	std::string desc;
	CIdPair id;
	bool hre = false;
	uint32_t version = 0;
	std::vector<int> provinces;
	std::vector<std::string> flags;
	CSampleChild leader;
	std::vector<CSampleChild> units;
	CByteBuffer data;
	int postReads = 0;

	// The order of these calls is the order of the keys in the golden text; reading does not
	// depend on it.
	void WriteMembers(CScriptWriter& writer) const override
	{
		writer.WriteInt(KEYWORD_STRENGTH, strength);
		writer.WriteFixedPoint(KEYWORD_MORALE, morale);
		writer.WriteFixedPoint(KEYWORD_LAND_MORALE, negative);
		writer.WriteString(KEYWORD_NAME, name);
		writer.WriteString(KEYWORD_DESC, desc);
		writer.WriteId(KEYWORD_ID, id);
		writer.WriteBool(KEYWORD_HRE, hre);
		writer.WriteUnsigned(KEYWORD_VERSION, version);
		writer.WriteIntList(KEYWORD_PROVINCES, provinces, false);
		writer.WriteStringList(KEYWORD_FLAGS, flags, false);
		writer.WriteObject(KEYWORD_LEADER, leader);
		writer.WriteObjectList(KEYWORD_UNIT, units);
		writer.WriteByteBuffer(KEYWORD_DATA, data);
	}

	void ReadMember(CScriptReader& reader, int keyword) override
	{
		switch (keyword)
		{
		case KEYWORD_STRENGTH: reader.ReadInt(strength); break;
		case KEYWORD_MORALE: reader.ReadFixedPoint(morale); break;
		case KEYWORD_LAND_MORALE: reader.ReadFixedPoint(negative); break;
		case KEYWORD_NAME: reader.ReadString(name); break;
		// The flag lets the text span lines. Without it the line feed in the filled record would
		// make the value unreadable, which is why name must stay on one line.
		case KEYWORD_DESC: reader.ReadString(desc, true); break;
		case KEYWORD_ID: reader.ReadId(id); break;
		case KEYWORD_HRE: reader.ReadBool(hre); break;
		case KEYWORD_VERSION: reader.ReadUnsigned(version); break;
		case KEYWORD_PROVINCES: reader.ReadIntList(provinces); break;
		case KEYWORD_FLAGS: reader.ReadStringList(flags); break;
		case KEYWORD_LEADER: reader.ReadObject(leader); break;
		case KEYWORD_UNIT: reader.ReadObjectList(units); break;
		case KEYWORD_DATA: reader.ReadByteBuffer(data); break;
		default: CPersistent::ReadMember(reader, keyword); break;
		}
	}

	void PostRead() override { ++postReads; }

	// Compares what is written and leaves out postReads, which differs between an original and its
	// copy.
	bool operator==(const CSampleRecord& other) const
	{
		return strength == other.strength && morale == other.morale && negative == other.negative && name == other.name
			&& desc == other.desc && id == other.id && hre == other.hre && version == other.version
			&& provinces == other.provinces && flags == other.flags && leader == other.leader && units == other.units
			&& data == other.data;
	}

	// A record whose strings are the ones that are hard to write: quotes, long texts, spaces in list elements.
	static CSampleRecord Filled()
	{
		CSampleRecord record;
		record.strength = -12;
		// Raw values are thousandths: 2500 stands for 2.5 and -250 for -0.25.
		record.morale = CFixedPoint::FromRaw(2500);
		record.negative = CFixedPoint::FromRaw(-250);
		record.name = "The \"Old\" Guard";
		// With its line feed this text is 312 characters long.
		record.desc = std::string(300, 'd') + "\nsecond line";
		record.id = CIdPair(4713, 42);
		record.hre = true;
		// Above 2147483647, so a path through a signed 32-bit integer would not keep it.
		record.version = 4000000000u;
		record.provinces = { 1, -2, 300 };
		// Written without quotes, the last three would not come back as one element each.
		record.flags = { "plain", "two words", "", "x=y" };
		record.leader.skill = 3;
		record.leader.name = "Jan";
		record.units = { CSampleChild(), CSampleChild() };
		record.units[0].skill = 1;
		record.units[0].name = "First";
		// The second unit keeps its empty name, so the list also covers an empty string inside an
		// object.
		record.units[1].skill = 2;
		std::vector<uint8_t> bytes(400);
		// The cast keeps the low eight bits: index 37 gives 259, stored as 3. As 7 is odd, the
		// first 256 bytes take every value once, zero included.
		for (size_t i = 0; i < bytes.size(); ++i)
			bytes[i] = static_cast<uint8_t>(i * 7);
		record.data = CByteBuffer(bytes);
		return record;
	}
};
