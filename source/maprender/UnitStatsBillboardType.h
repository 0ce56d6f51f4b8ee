// The gfx type "unitstatsBillboardType": a camera-facing status square of a unit on the map, its picture seen through
// a second texture, the mask, and tinted in the status colour of the entity.
//
// Its entities queue in one list shared by every type of the kind, drawn once a frame by the game graphics object.
#pragma once

#include <string>

#include "graphics/BillboardType.h"

class CUnitStatsBillboardType : public CBillboardType
{
public:
	static constexpr const char* EFFECT_NAME = "UnitstatsEffect";

	explicit CUnitStatsBillboardType(CGraphics& graphics);
	~CUnitStatsBillboardType() override;

	// "mask", then the billboard type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The billboard type's texture, effect and quad, then the mask texture.
	void Load(CGraphics* graphics) override;
	// The billboard type's release, then the mask texture's.
	void Unload(CGraphics* graphics) override;
	// A unit status entity of the type.
	CRenderObject* CreateInstance() override;
	// The picture as "tex0" and the mask as "tex1", the square moved by the offset, turned by the entity's angle and
	// facing the camera, in the entity's colour as "StatusColor" when the effect has it.
	void DrawInstance(const CBillboardEntity& entity) override;
	// Status squares are never picked.
	bool HitTest(float, float, const SMatrix&, int, float) const override { return false; }
	// Joins the unit status queue.
	void QueueInstance(CBillboardEntity* entity) override;

	const std::string& GetMaskFile() const { return m_MaskFile; }
	int GetMaskTexture() const { return m_MaskTexture; }

private:
	std::string m_MaskFile;
	int m_MaskTexture = -1;
};
