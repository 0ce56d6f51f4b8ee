/*
 * Reads the two corners of a camera box. Each corner goes through a float array, because the
 * script reader fills three floats and not an SVector3.
 */
#include "frontend/TutorialCameraBox.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
void ReadTutorialCorner(CScriptReader& reader, SVector3& corner)
{
	float values[3] = {corner.x, corner.y, corner.z};
	reader.ReadVector3(values);
	corner = SVector3{values[0], values[1], values[2]};
}
}

void CTutorialCameraBox::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_MIN)
		ReadTutorialCorner(reader, m_Min);
	else if (keyword == KEYWORD_MAX)
		ReadTutorialCorner(reader, m_Max);
	else
		CPersistent::ReadMember(reader, keyword);
}
