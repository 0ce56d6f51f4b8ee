/*
 * Moves an animation between its members and script keywords; each frame block becomes one
 * CMeshAnimationFrame that reads its own contents. Keys not handled here go on to CPersistent.
 */
#include "graphics/MeshAnimation.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

void CMeshAnimation::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteFloat(KEYWORD_VERSION, m_Version);
	writer.WriteString(KEYWORD_VERSIONNAME, m_VersionName);
	// This is the stored count, not m_Frames.size(); adding or clearing frames leaves it
	// unchanged.
	writer.WriteInt(KEYWORD_FRAMES, m_DeclaredFrames);
	writer.WriteString(KEYWORD_TEXTUREFILE, m_TextureFile);
	for (const std::unique_ptr<CMeshAnimationFrame>& frame : m_Frames)
		writer.WriteObject(KEYWORD_FRAME, *frame);
}

void CMeshAnimation::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_SPEED:
		reader.ReadFloat(m_Speed);
		break;
	case KEYWORD_VERSION:
		reader.ReadFloat(m_Version);
		break;
	case KEYWORD_VERSIONNAME:
		reader.ReadString(m_VersionName);
		break;
	case KEYWORD_STANCE:
		reader.ReadString(m_Stance);
		break;
	case KEYWORD_TEXTUREFILE:
		reader.ReadString(m_TextureFile);
		break;
	case KEYWORD_FRAMES:
		reader.ReadInt(m_DeclaredFrames);
		break;
	case KEYWORD_EFFECTSTARTFRAME:
		reader.ReadUnsignedShort(m_EffectStartFrame);
		break;
	case KEYWORD_FRAME:
		// A frame key whose value opens no block makes no frame and is left to the base class.
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			CPersistent::ReadMember(reader, keyword);
			break;
		}
		// Appended before it is read, so the frames keep the file's order.
		m_Frames.push_back(std::make_unique<CMeshAnimationFrame>());
		m_Frames.back()->Read(reader);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CMeshAnimation::ClearFrames()
{
	m_Frames.clear();
	m_EffectStartFrame = 0;
}
