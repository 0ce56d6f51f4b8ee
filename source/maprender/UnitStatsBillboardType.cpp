/*
 * Adds a mask texture and a status colour to the plain billboard. The mask's file name comes from
 * the script, Load turns it into a texture number, and DrawInstance hands both textures to the
 * effect. Entities made here are not drawn at once but put in the shared queue. A mask number of
 * -1 means that no texture is held.
 */
#include "maprender/UnitStatsBillboardType.h"

#include "graphics/BillboardEntity.h"
#include "graphics/Graphics.h"
#include "graphics/ShaderEffect.h"
#include "maprender/UnitStatsBillboardEntity.h"
#include "maprender/UnitStatusBillboardQueue.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

CUnitStatsBillboardType::CUnitStatsBillboardType(CGraphics& graphics)
	: CBillboardType(graphics, EFFECT_NAME)
{
}

CUnitStatsBillboardType::~CUnitStatsBillboardType()
{
	// Unload sets the number back to -1, so a mask already unloaded is not released a second time
	// here.
	if (m_MaskTexture >= 0)
		GetGraphics().GetTextureManager().ReleaseTexture(m_MaskTexture);
}

void CUnitStatsBillboardType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_MASK)
		reader.ReadString(m_MaskFile);
	else
		CBillboardType::ReadMember(reader, keyword);
}

void CUnitStatsBillboardType::Load(CGraphics* graphics)
{
	CBillboardType::Load(graphics);
	// A repeated Load keeps the mask it has, which leaves one release to match one load.
	if (m_MaskTexture < 0)
		m_MaskTexture = graphics->GetTextureManager().LoadTexture(m_MaskFile, true, false);
}

void CUnitStatsBillboardType::Unload(CGraphics* graphics)
{
	CBillboardType::Unload(graphics);
	if (m_MaskTexture >= 0)
		graphics->GetTextureManager().ReleaseTexture(m_MaskTexture);
	m_MaskTexture = -1;
}

CRenderObject* CUnitStatsBillboardType::CreateInstance()
{
	return new CUnitStatsBillboardEntity(this);
}

void CUnitStatsBillboardType::DrawInstance(const CBillboardEntity& entity)
{
	CShaderEffect* effect = GetBillboardEffect();
	if (effect == nullptr)
		return;
	CTextureManager& textures = GetGraphics().GetTextureManager();
	// Each parameter is set only when the effect has it, so an effect without a mask or colour
	// still draws.
	if (const EffectHandle picture = effect->GetParameterByName(0, "tex0"))
		effect->SetTexture(picture, textures.GetTexture(GetTexture()));
	if (const EffectHandle mask = effect->GetParameterByName(0, "tex1"))
		effect->SetTexture(mask, textures.GetTexture(m_MaskTexture));
	if (const EffectHandle world = effect->GetParameterByName(0, "WorldMatrix"))
		effect->SetMatrix(world, InstanceMatrix(entity));
	if (const EffectHandle colour = effect->GetParameterByName(0, "StatusColor"))
	{
		const CColor& status = entity.GetColor();
		effect->SetVector(colour, SVector4{status.GetRed(), status.GetGreen(), status.GetBlue(), status.GetAlpha()});
	}
	// The values just set must reach the device before the quad is drawn, as they differ from one
	// entity to the next.
	effect->CommitChanges();
	DrawQuad();
}

void CUnitStatsBillboardType::QueueInstance(CBillboardEntity* entity)
{
	GetUnitStatusBillboardQueue().push_back(entity);
}
