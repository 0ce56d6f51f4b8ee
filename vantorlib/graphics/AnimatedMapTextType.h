// The gfx type "animatedmaptext": the look of the texts that float up from the map (their text block, speed, and
// for texts placed still, their position and scale). The map makes its floating texts from it.
#pragma once

#include "graphics/ObjectType.h"
#include "graphics/TextBlock.h"

class CAnimatedMapTextType : public CObjectType
{
public:
	// The type factory's maker of "animatedmaptext".
	static CGfxType* Make(CGraphics& graphics);

	// "position", "scale", "speed" and "textblock", then the gfx type's keys. A text block that does not read is
	// logged with the file and the type is kept.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Load(CGraphics*) override {}
	void Unload(CGraphics*) override {}
	// Floating texts are made by the map from the type, not by the type database: none here.
	CRenderObject* CreateInstance() override { return nullptr; }

	float GetSpeed() const { return m_Speed; }
	const CTextBlock& GetTextBlock() const { return m_TextBlock; }
	const SVector3& GetPosition() const { return m_Position; }
	float GetScale() const { return m_Scale; }

private:
	float m_Speed = 0.01f;
	CTextBlock m_TextBlock;
	SVector3 m_Position;
	float m_Scale = 1.0f;
};
