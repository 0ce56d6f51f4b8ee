// The gfx type database of the graphics object: the ".gfx" blocks, the type tables, loading by phase and objects made from types.
#include "graphics/Graphics.h"

#include <algorithm>

#include "core/FileException.h"
#include "core/Log.h"
#include "graphics/2DGfxType.h"
#include "graphics/GfxType.h"
#include "graphics/GfxTypeFactory.h"
#include "graphics/Light.h"
#include "graphics/LightType.h"
#include "graphics/LineStripObject.h"
#include "graphics/ObjectType.h"
#include "graphics/RenderDevice.h"
#include "graphics/Scene.h"
#include "graphics/TextSpriteObject.h"
#include "graphics/TextSpriteType.h"
#include "script/DefinitionBlocks.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

CPersistent* CGraphics::Create(CScriptReader& reader, int keyword)
{
	return CreateGfxType(reader, keyword);
}

CGfxType* CGraphics::CreateGfxType(CScriptReader& reader, int keyword)
{
	if (CGfxType* type = CGfxTypeFactory::Create(keyword, *this))
		return type;
	// The insertion succeeds only the first time a keyword is met, so ten blocks of one unknown
	// kind give a single log line.
	if (m_UnknownKeywords.insert(keyword).second)
		CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "No gfx type is made by \"" << reader.GetKey().text << "\" (" << reader.GetSourceName()
													 << " line " << reader.GetLine() << "); its blocks are skipped" << std::endl;
	// The value is skipped each time, logged or not, so that the reader goes on after the block
	// instead of inside it.
	reader.SkipValue();
	return nullptr;
}

void CGraphics::ReadMember(CScriptReader& reader, int keyword)
{
	// Only a braced block can fill a type table. Any other value goes to the base class, even
	// under one of the keywords below.
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	switch (keyword)
	{
	case KEYWORD_FONTS:
		ReadTypeBlock(reader, m_Fonts);
		break;
	case KEYWORD_BITMAPFONTS:
		ReadTypeBlock(reader, m_BitmapFonts);
		break;
	case KEYWORD_SPRITETYPES:
		ReadTypeBlock(reader, m_SpriteTypes);
		break;
	case KEYWORD_LIGHTTYPES:
		ReadTypeBlock(reader, m_LightTypes);
		break;
	case KEYWORD_OBJECTTYPES:
		ReadObjectTypes(reader);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CGraphics::ReadTypeBlock(CScriptReader& reader, TypeTable& table)
{
	// Without a block to enter the table stays as it is, and LeaveBlock must not be called.
	if (!reader.EnterBlock())
		return;
	ReadDefinitions(reader, table, *this);
	reader.LeaveBlock();
}

// Reads the block into a local table first, so that only checked types reach m_ObjectTypes. Each
// type read is either moved there or deleted here, and none stays with the local table.
void CGraphics::ReadObjectTypes(CScriptReader& reader)
{
	TypeTable read;
	ReadTypeBlock(reader, read);
	for (CGfxType* type : read)
	{
		// The cast gives null for a type of another kind, so such a type in this block is logged
		// and deleted like an invalid object type.
		auto* objectType = dynamic_cast<CObjectType*>(type);
		if (objectType != nullptr && objectType->IsValid())
		{
			m_ObjectTypes.Insert(objectType);
			continue;
		}
		CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Failed to load 3d object type = " << type->GetName() << std::endl;
		delete type;
	}
}

// False means a file exception was caught and logged; other exceptions pass on to the caller.
// Types already stored in the tables before the failure stay there.
bool CGraphics::ReadGfxFile(const std::string& fileName)
{
	try
	{
		CScriptReader reader(new CTextLexer(fileName), fileName, true);
		Read(reader);
		return true;
	}
	catch (const CFileException&)
	{
		CLog("graphics", __LINE__, LOG_VANTOR_ERROR) << "Could not read " << fileName << std::endl;
		return false;
	}
}

CGfxType* CGraphics::GetFont(const std::string& name) const
{
	// A font hides a bitmap font of the same name.
	if (CGfxType* font = m_Fonts.FindByKey(name))
		return font;
	return m_BitmapFonts.FindByKey(name);
}

CGfxType* CGraphics::GetSpriteType(const std::string& name) const
{
	return m_SpriteTypes.FindByKey(name);
}

CObjectType* CGraphics::GetObjectType(const std::string& name) const
{
	return m_ObjectTypes.FindByKey(name);
}

CGfxType* CGraphics::GetLightType(const std::string& name) const
{
	return m_LightTypes.FindByKey(name);
}

// The flag objectType must be true only for a real CObjectType, since the cast is not checked. The
// type is marked as loaded before Load runs, and its parts are registered after it.
void CGraphics::LoadType(CGfxType& type, bool objectType)
{
	type.SetLoaded(true);
	type.Load(this);
	if (objectType)
		static_cast<CObjectType&>(type).RegisterParts(m_MeshParts);
}

// Loads the types of one phase and passes over those already loaded, so a repeated call loads
// nothing twice. Sprite types come before object types.
void CGraphics::LoadTypes(int loadType)
{
	for (CGfxType* type : m_SpriteTypes)
		if (type->GetLoadType() == loadType && !type->IsLoaded())
			LoadType(*type, false);
	for (CObjectType* type : m_ObjectTypes)
		if (type->GetLoadType() == loadType && !type->IsLoaded())
			LoadType(*type, true);
}

void CGraphics::UnloadType(CGfxType& type, bool objectType)
{
	type.SetLoaded(false);
	// The parts leave m_MeshParts before Unload, while the type can still list them; otherwise the
	// shared list could keep pointers to parts that Unload has freed.
	if (objectType)
		UnregisterParts(static_cast<CObjectType&>(type));
	type.Unload(this);
}

void CGraphics::UnregisterParts(const CObjectType& type)
{
	const std::vector<CMeshPart*>* parts = type.GetParts();
	if (parts == nullptr)
		return;
	// Parts are matched by pointer, so those of other types stay, in their order.
	std::erase_if(m_MeshParts, [parts](CMeshPart* part) { return std::find(parts->begin(), parts->end(), part) != parts->end(); });
}

void CGraphics::UnloadTypes(int loadType)
{
	const auto unload = [this, loadType](CGfxType* type, bool objectType) {
		if (type->GetLoadType() == loadType && type->IsLoaded())
			UnloadType(*type, objectType);
	};
	m_SpriteTypes.ForEach([&unload](CGfxType* type) { unload(type, false); });
	m_ObjectTypes.ForEach([&unload](CObjectType* type) { unload(type, true); });
}

void CGraphics::LoadAllTypes()
{
	// Only the scissor rectangle is saved, in case loading changes it. The scissor test and depth
	// test are not put back to earlier values but set to off and on at the end. Without a device
	// the types are loaded all the same.
	SRect kept;
	if (m_Device)
	{
		m_Device->SetRenderState(RS_SCISSORTESTENABLE, 1);
		m_Device->SetRenderState(RS_ZENABLE, 0);
		kept = m_Device->GetScissorRect();
	}
	// Object types come first here, the reverse of LoadTypes.
	for (CObjectType* type : m_ObjectTypes)
		if (type->GetLoadType() == CGfxType::LOAD_ALWAYS && !type->IsLoaded())
			LoadType(*type, true);
	for (CGfxType* type : m_SpriteTypes)
		if (type->GetLoadType() == CGfxType::LOAD_ALWAYS && !type->IsLoaded())
			LoadType(*type, false);
	if (m_Device)
	{
		m_Device->SetScissorRect(kept);
		m_Device->SetRenderState(RS_SCISSORTESTENABLE, 0);
		m_Device->SetRenderState(RS_ZENABLE, 1);
	}
}

CRenderObject* CGraphics::CreateObject(const std::string& typeName, CScene& scene)
{
	CObjectType* type = GetObjectType(typeName);
	return type != nullptr ? CreateObjectFromType(*type, scene) : nullptr;
}

CRenderObject* CGraphics::CreateObjectFromType(CObjectType& type, CScene& scene)
{
	CRenderObject* object = type.CreateInstance();
	// The scene receives the object at once, so the caller gets one that is already part of it.
	scene.Add(object);
	return object;
}

CRenderObject* CGraphics::CreateSprite(const std::string& typeName, CRenderObject* parent)
{
	// Null both for an unknown name and for a sprite type that is not a C2DGfxType.
	auto* type = dynamic_cast<C2DGfxType*>(GetSpriteType(typeName));
	if (type == nullptr)
		return nullptr;
	// Height in the high 16 bits, width in the low: 1024 by 768 is 0x03000400. The mask keeps a
	// larger width from spilling into the height.
	const uint32_t screenSize = (static_cast<uint32_t>(m_ScreenHeight) << 16) | (static_cast<uint32_t>(m_ScreenWidth) & 0xFFFF);
	CRenderObject* sprite = type->CreateInstance(screenSize);
	// Listed here so that RemoveObject can find the sprite and take it off the list before
	// deleting it.
	m_Owned2DObjects.push_back(sprite);
	sprite->AttachLast(parent != nullptr ? parent : &m_InterfaceRoot);
	return sprite;
}

CTextSpriteObject* CGraphics::CreateTextSprite(const std::string& typeName, const std::string& text, const std::string& fontName,
	const std::string& backgroundName, uint16_t boxWidth, uint16_t boxHeight, CRenderObject* parent, int format, bool flag, int textX,
	int textY)
{
	// An unknown name gets a text sprite type made on first use, and later calls find that same
	// type. If the name already belongs to another kind of sprite type, the cast below fails and
	// no sprite is made.
	if (GetSpriteType(typeName) == nullptr)
		m_SpriteTypes.Insert(new CTextSpriteType(typeName, *this));
	auto* type = dynamic_cast<CTextSpriteType*>(GetSpriteType(typeName));
	if (type == nullptr)
		return nullptr;
	const uint32_t screenSize = (static_cast<uint32_t>(m_ScreenHeight) << 16) | (static_cast<uint32_t>(m_ScreenWidth) & 0xFFFF);
	// The unchecked cast relies on CTextSpriteType making only CTextSpriteObject instances.
	auto* sprite = static_cast<CTextSpriteObject*>(type->CreateInstance(screenSize));
	m_Owned2DObjects.push_back(sprite);
	// The text is rendered before the sprite joins its parent, so it enters the tree with its
	// content set.
	sprite->RenderText(this, text, fontName, backgroundName, boxWidth, boxHeight, textX, textY, format, flag);
	sprite->AttachLast(parent != nullptr ? parent : &m_InterfaceRoot);
	return sprite;
}

CLineStripObject* CGraphics::CreateLineStrip(CRenderObject* layer)
{
	// Needs no type from the tables, so unlike the sprite methods this one has no null result. The
	// screen size is packed as in CreateSprite.
	auto* strip = new CLineStripObject((static_cast<uint32_t>(m_ScreenHeight) << 16) | (static_cast<uint32_t>(m_ScreenWidth) & 0xFFFF));
	m_Owned2DObjects.push_back(strip);
	strip->AttachLast(layer != nullptr ? layer : &m_InterfaceRoot);
	return strip;
}

CLight* CGraphics::CreateLight(const std::string& typeName)
{
	// An unknown name or a type that is not a CLightType gives null, and m_Lights is left
	// unchanged.
	auto* type = dynamic_cast<CLightType*>(GetLightType(typeName));
	if (type == nullptr)
		return nullptr;
	CLight* light = type->CreateLight();
	m_Lights.push_back(light);
	return light;
}

void CGraphics::DeleteTypes()
{
	for (TypeTable* table : {&m_Fonts, &m_BitmapFonts, &m_SpriteTypes, &m_LightTypes})
	{
		// Clearing follows deletion so that no table keeps pointers to deleted types, and a later
		// lookup finds nothing instead. Objects that still use their type must be gone before this
		// call.
		table->DeleteValues();
		table->Clear();
	}
	m_ObjectTypes.DeleteValues();
	m_ObjectTypes.Clear();
}
