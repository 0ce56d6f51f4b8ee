// The engine's graphics object: the render device in the configured mode, its default states and gamma, and the gfx types of the ".gfx" files.
//
// The application makes one at start-up with the main window and the graphics settings; GetGraphics names it while it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/HashTable.h"
#include "graphics/2DObject.h"
#include "graphics/AnimationStore.h"
#include "graphics/EffectManager.h"
#include "graphics/RenderTypes.h"
#include "graphics/ResourceRef.h"
#include "graphics/TextureManager.h"
#include "script/ObjectFactory.h"
#include "script/Persistent.h"

class CClock;
class CGfxType;
class CGraphicsSettings;
class CLight;
class CLineStripObject;
class CMeshPart;
class CObjectType;
class CRenderSystem;
class CRenderWindow;
class CScene;
class CShaderEffectPool;
class CSurface;
class CTextSpriteObject;
class CViewport;

class CGraphics : public CObjectFactory, public CPersistent
{
public:
	// Makes the device on the installed render system (GetRenderSystem) in the settings' mode, correcting
	// the settings where the hardware asks; the window may be null (no window to move). Without any device
	// HasDevice is false and nothing is drawn.
	CGraphics(CRenderWindow* window, CGraphicsSettings& settings);
	~CGraphics() override;
	CGraphics(const CGraphics&) = delete;
	CGraphics& operator=(const CGraphics&) = delete;

	CGraphicsSettings& GetSettings() const { return m_Settings; }
	bool HasDevice() const { return m_Device != nullptr; }
	CRenderDevice* GetDevice() const { return m_Device.get(); }
	int GetScreenWidth() const { return m_ScreenWidth; }
	int GetScreenHeight() const { return m_ScreenHeight; }
	const SPresentParameters& GetPresentParameters() const { return m_PresentParameters; }
	CTextureManager& GetTextureManager() { return m_TextureManager; }
	CEffectManager& GetEffectManager() { return m_EffectManager; }
	CShaderEffectPool* GetEffectPool() const { return m_EffectPool.get(); }
	C2DObject& GetInterfaceRoot() { return m_InterfaceRoot; }
	C2DObject& GetTopLayerRoot() { return m_TopLayerRoot; }
	CViewport* GetDefaultViewport() const { return m_DefaultViewport.get(); }
	CClock* GetClock() const { return m_Clock.get(); }

	void SetDefaultRenderStates();
	// Factor 1.0 is the identity ramp; the factor is kept within 0.1 to 1.9.
	void SetGamma(float factor);
	void SetWireframe(bool wireframe);
	// A constant colour (ARGB) blended over a surface by the texture stages: added to it, or multiplied
	// with it when modulate is set; textured tells whether the surface is a texture.
	void SetTextureFactorBlend(uint32_t factor, bool modulate, bool textured);
	void ResetTextureStages();
	bool IsTextureFormatSupported(EFormat format) const;

	// The gfx type factory: a new type for the keyword of a ".gfx" block, or none. A keyword without a
	// class is logged once and its blocks are skipped whole.
	CPersistent* Create(CScriptReader& reader, int keyword) override;
	CGfxType* CreateGfxType(CScriptReader& reader, int keyword);
	// The blocks "fonts", "bitmapfonts", "spriteTypes", "objectTypes" and "lightTypes" of a ".gfx" file.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Reads a ".gfx" file into the type tables; false, with the reason logged, when it cannot be opened.
	bool ReadGfxFile(const std::string& fileName);

	// The type read last under the name, or null.
	CGfxType* GetFont(const std::string& name) const;
	CGfxType* GetSpriteType(const std::string& name) const;
	CObjectType* GetObjectType(const std::string& name) const;
	CGfxType* GetLightType(const std::string& name) const;

	// Loads the sprite types, then the object types, of the load type that are not loaded.
	void LoadTypes(int loadType);
	void UnloadTypes(int loadType);
	// Loads the object types, then the sprite types, that have no load type.
	void LoadAllTypes();

	// An instance of the object type of that name added to the scene; null for an unknown name.
	CRenderObject* CreateObject(const std::string& typeName, CScene& scene);
	CRenderObject* CreateObjectFromType(CObjectType& type, CScene& scene);
	// An instance of the sprite type for the screen, owned by the graphics object, attached last to the
	// parent or to the interface root; null for a name that is no 2D type.
	CRenderObject* CreateSprite(const std::string& typeName, CRenderObject* parent);
	// A text sprite of the text sprite type of that name, which is made when there is none, owned by the graphics
	// object and attached like a sprite; its text renders when it is shown. Null when the name is another kind of type.
	CTextSpriteObject* CreateTextSprite(const std::string& typeName, const std::string& text, const std::string& fontName,
		const std::string& backgroundName, uint16_t boxWidth, uint16_t boxHeight, CRenderObject* parent, int format, bool flag, int textX,
		int textY);
	// A line strip for the screen, owned by the graphics object, attached last to the layer or to the interface root.
	CLineStripObject* CreateLineStrip(CRenderObject* layer);
	// A light of the light type of that name, owned by the graphics object; null for an unknown name.
	CLight* CreateLight(const std::string& typeName);

	const std::vector<CMeshPart*>& GetMeshParts() const { return m_MeshParts; }
	CAnimationStore& GetAnimationStore() { return m_AnimationStore; }

	// Frames presented so far; animated entities take the clock once a frame by it.
	uint32_t GetPresentedFrameCount() const { return m_PresentedFrames; }
	void CountPresentedFrame() { ++m_PresentedFrames; }
	// Hides the object, takes it out of its owner scene (or the given one when it has none) and deletes it.
	void DeleteObject(CRenderObject* object, CScene* scene);
	// Objects that end by themselves, such as animations played once: UpdateTimedObjects deletes those finished.
	void AddTimedObject(CRenderObject* object);
	void RemoveTimedObject(CRenderObject* object);
	// Once a frame: deletes the timed objects that have finished.
	void UpdateTimedObjects();

private:
	using TypeTable = CStringHashTable<CGfxType>;

	// The construction steps after the tables.
	void ChooseResolution();
	bool IsListedMode(int width, int height) const;
	void FillPresentParameters();
	void ChooseMultisampling();
	void LogDeviceCreation() const;
	void CreateDevice();
	// Adapter 1 with the debug monitor, else the configured one with a fall-back to the desktop size in full screen.
	void CreateConfiguredDevice();
	RenderResult CreateDeviceOn(uint32_t adapter, EDeviceType type, uint32_t flags);
	void SetUpDevice();
	void PresentBlack();

	void ReadTypeBlock(CScriptReader& reader, TypeTable& table);
	// Keeps the object types of the block that pass their check; the others are logged and deleted.
	void ReadObjectTypes(CScriptReader& reader);
	void LoadType(CGfxType& type, bool objectType);
	void DeleteTypes();

	CRenderWindow* m_Window;
	CGraphicsSettings& m_Settings;
	CRenderSystem* m_System;
	std::unique_ptr<CRenderDevice> m_Device;
	CResourceRef<CSurface> m_BackBuffer;
	CResourceRef<CSurface> m_DepthStencil;
	uint32_t m_Adapter = 0;
	int m_DesktopWidth = 0;
	int m_DesktopHeight = 0;
	int m_ScreenWidth = 0;
	int m_ScreenHeight = 0;
	bool m_FullScreen;
	bool m_Wireframe = false;
	SPresentParameters m_PresentParameters;
	SRect m_ScissorRect;
	std::unique_ptr<CClock> m_Clock;
	std::unique_ptr<CShaderEffectPool> m_EffectPool;
	std::unique_ptr<CViewport> m_DefaultViewport;
	TypeTable m_Fonts;
	TypeTable m_BitmapFonts;
	TypeTable m_SpriteTypes;
	TypeTable m_LightTypes;
	CStringHashTable<CObjectType> m_ObjectTypes;
	std::set<int> m_UnknownKeywords;
	std::vector<CLight*> m_Lights;
	std::vector<CRenderObject*> m_Owned2DObjects;
	std::vector<CMeshPart*> m_MeshParts;
	uint32_t m_PresentedFrames = 0;
	std::vector<CRenderObject*> m_TimedObjects;
	CAnimationStore m_AnimationStore;
	// Released before the device.
	CTextureManager m_TextureManager;
	CEffectManager m_EffectManager;
	C2DObject m_InterfaceRoot;
	C2DObject m_TopLayerRoot;
};

// The graphics object while it lives; null before and after.
CGraphics* GetGraphics();
