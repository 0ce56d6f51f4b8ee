/*
 * Fills the look of floating map texts from script keys; a key it does not know goes to the base
 * type.
 */
#include "graphics/AnimatedMapTextType.h"

#include "core/Log.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CGfxType* CAnimatedMapTextType::Make(CGraphics&)
{
	return new CAnimatedMapTextType();
}

void CAnimatedMapTextType::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_POSITION:
	{
		// Starts from the present position, which is replaced only when the whole vector reads.
		float position[3] = {m_Position.x, m_Position.y, m_Position.z};
		if (reader.ReadVector3(position))
			m_Position = SVector3{position[0], position[1], position[2]};
		break;
	}
	case KEYWORD_SCALE:
		reader.ReadFloat(m_Scale);
		break;
	case KEYWORD_SPEED:
		reader.ReadFloat(m_Speed);
		break;
	case KEYWORD_TEXTBLOCK:
		reader.ReadObject(m_TextBlock);
		// The block is read in place, so the error test must follow the read.
		if (!m_TextBlock.WasReadWithoutErrors())
			CLog("animatedmaptexttype", __LINE__, LOG_KERNEL_DEBUG) << "Error reading textblock in file " << reader.GetSourceName() << std::endl;
		break;
	default:
		CObjectType::ReadMember(reader, keyword);
		break;
	}
}
