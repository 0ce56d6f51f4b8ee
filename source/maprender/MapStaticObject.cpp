/*
 * Fills a placed object from script one key at a time, leaving keys it does not know to
 * CPersistent.
 */
#include "maprender/MapStaticObject.h"

#include "script/ScriptReader.h"

namespace
{
// On a failed read out keeps its old value, because it is assigned last.
bool ReadPoint3(CScriptReader& reader, SVector3& out)
{
	float values[3] = {};
	if (!reader.ReadVector3(values))
		return false;
	out = SVector3{values[0], values[1], values[2]};
	return true;
}
}

void CMapStaticObject::ReadMember(CScriptReader& reader, int keyword)
{
	const std::string& key = reader.GetKey().text;
	if (key == "type")
		reader.ReadString(m_Type);
	else if (key == "position")
		ReadPoint3(reader, m_Position);
	else if (key == "rotation")
		ReadPoint3(reader, m_Rotation);
	else if (key == "scale")
		reader.ReadFloat(m_Scale);
	else
		CPersistent::ReadMember(reader, keyword);
}
