// The engine's graphics object: the render device in the configured mode through device loss and display changes, the frame passes (3D scene, interface, top layer), viewports, and the gfx types of the ".gfx" files.
//
// The application makes one at start-up with the main window and the graphics settings; GetGraphics names it while it lives.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/HashTable.h"
#include "core/List.h"
#include "graphics/2DObject.h"
#include "graphics/AnimationStore.h"
#include "graphics/EffectManager.h"
#include "graphics/InterfaceBatch.h"
#include "graphics/InterfaceOwner.h"
#include "graphics/PickHandler.h"
#include "graphics/Pickable.h"
#include "graphics/RenderTypes.h"
#include "graphics/ResourceRef.h"
#include "graphics/StaticMeshBatch.h"
#include "graphics/TextAtlas.h"
#include "graphics/TextureManager.h"
#include "script/ObjectFactory.h"
#include "script/Persistent.h"

struct SRenderContext;

class CCamera;
class CClock;
class CDeviceListener;
class CGfxType;
class CGraphicsSettings;
class CLight;
class CLineStripObject;
class CMeshPart;
class CObjectType;
class CRenderSystem;
class CRenderWindow;
class CScene;
class CShaderEffect;
class CShaderEffectPool;
class CShadowLayer;
class CStaticMeshLayer;
class CSurface;
class CTextSpriteObject;
class CTexture;
class CTexturedPrimitive;
class CTriangleStrip;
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
	// The pages the interface's texts are drawn from.
	CTextAtlas& GetTextAtlas() { return m_TextAtlas; }
	CEffectManager& GetEffectManager() { return m_EffectManager; }
	CShaderEffectPool* GetEffectPool() const { return m_EffectPool.get(); }
	C2DObject& GetInterfaceRoot() { return m_InterfaceRoot; }
	C2DObject& GetTopLayerRoot() { return m_TopLayerRoot; }
	CViewport* GetDefaultViewport() const { return m_DefaultViewport.get(); }
	CClock* GetClock() const { return m_Clock.get(); }
	// The viewport of the last scene pass; null before the first.
	CViewport* GetCurrentViewport() const { return m_CurrentViewport; }
	// The view and projection of the current viewport's camera; the device's transforms before the first scene pass.
	void GetPassTransforms(SMatrix& view, SMatrix& projection) const;
	float GetFramesPerSecond() const { return m_FramesPerSecond; }
	// How often Present was called, drawn or not; animated entities take the clock once a frame by it.
	uint32_t GetPresentedFrameCount() const { return m_PresentedFrames; }
	// The 3D objects the scene passes drew and the 2D objects the interface passes queued since the scene began.
	static int GetRendered3DObjects();
	static int GetRendered2DObjects();

	// A frame: BeginScene, the scene passes, the interface and the top layer, EndScene, Present; only while
	// RestoreDevice answers true. Clearing is to opaque black, depth 1 and stencil 0.
	void BeginScene(bool clear);
	void Clear();
	void EndScene();
	// Counts the call; shows the back buffer while the device is ready. A device lost on the way stops being ready.
	RenderResult Present();
	// The scene through the viewport (RenderViewportScene), in a scene of its own when asked; then counts the
	// frame rate. Answers the clock in milliseconds.
	uint32_t RenderScene(CViewport& viewport, CScene& scene, bool ownScene);
	// The 3D objects of the scene through the viewport's camera: objects that draw themselves, then the mesh parts
	// by texture, the transparent objects, and the objects drawn without depth test. The objects left out of view
	// (made invisible for the pass by the caller) are not drawn, but may still cast their shadows into the view.
	void RenderViewportScene(CViewport& viewport, CScene& scene, const std::vector<CRenderObject*>& outOfView = {});
	// The merged static models of the scene passes, kept between frames.
	const CStaticMeshBatch* GetStaticMeshBatch() const { return m_StaticMeshes.get(); }
	// Whether the scene passes merge the parts that draw without an effect (on), or draw each part by itself.
	void SetMergingStaticMeshes(bool merging) { m_MergingStaticMeshes = merging; }
	// The still view's merged models, laid into the frame in one pass; null before the first scene.
	CStaticMeshLayer* GetStaticMeshLayer() const { return m_StaticLayer.get(); }
	// The still view's layer of the fixed models' shadows, made by the first scene pass that draws shadows.
	CShadowLayer* GetShadowLayer() const { return m_ShadowLayer.get(); }
	// The batched models queued for this frame, through the viewport's camera; the viewport becomes the current one.
	// Answers the draw calls made.
	int RenderBatches(CViewport& viewport);
	// Hands the camera's position, directions and matrices to the effect's parameters of the engine's names.
	virtual void SetCameraParameters(CShaderEffect& effect, const CCamera& camera, const CViewport& viewport);
	// What a derived graphics object draws after the scene's own objects; nothing here.
	virtual void RenderExtraObjects() {}
	// The shown objects under the interface root, then those under the top-layer root, each over the ones before.
	void RenderInterface(bool ownScene);
	void RenderTopLayer(bool ownScene);
	// The states for drawing in screen pixels through the default viewport.
	void SetupScreenSpace();
	// The screen point the interface passes test their objects against.
	void SetPickPoint(float x, float y);
	// The objects under the pick point and every object drawn by the last interface and top-layer passes.
	const std::vector<CRenderObject*>& GetObjectsUnderPickPoint() const { return m_UnderPickPoint; }
	const std::vector<CRenderObject*>& GetDrawnObjects() const { return m_Drawn2DObjects; }
	// While set, an object that captures the pointer does not count as under it (the GUI reads the keyboard).
	void SetInputCaptured(bool captured) { m_InputCaptured = captured; }
	// The rectangle that clips the 2D objects that ask for it.
	void SetScissorRect(const SRect& rect) { m_ScissorRect = rect; }
	const SRect& GetScissorRect() const { return m_ScissorRect; }
	// A viewport kept by the graphics object until DeleteViewport; origin and size are packed x (width) low, y (height) high.
	CViewport* CreateViewport(uint32_t origin, uint32_t size, const SVector3& eye, const SVector3& lookAt, const SVector3& up,
		bool orthographic, float fieldOfView, float aspect, float zNear, float zFar, bool pick);
	// Frees a viewport CreateViewport made; any other, the default viewport among them, is left alone.
	void DeleteViewport(CViewport* viewport);
	const std::vector<std::unique_ptr<CViewport>>& GetViewports() const { return m_Viewports; }

	// Whether frames can be drawn; false from a lost device until it is reset.
	bool IsDeviceReady() const { return m_DeviceReady; }
	// Set by every reset; holders of device-dependent data read and clear it.
	bool WasReset() const { return m_WasReset; }
	void SetWasReset(bool reset) { m_WasReset = reset; }
	// Listeners hear of every loss and reset, in the order added; one added twice hears twice.
	void AddDeviceResource(CDeviceListener* listener);
	// Removes the first registration; an unknown listener changes nothing.
	void RemoveDeviceResource(CDeviceListener* listener);
	// Tests the device at the start of a frame and brings it back from a loss: true when the frame may draw.
	bool RestoreDevice();
	// Rebuilds the back buffer for a new size or a switch between window and full screen, and tells every
	// holder of device resources; a failed reset is logged and left to RestoreDevice.
	void ChangeDisplayMode(int width, int height, int refreshRate, bool fullScreen);
	// The memory the device's resources take, by kind, as lines for the log and the console.
	std::string GetVideoMemoryReport();
	// The render target and effect of the shadow map, where the hardware can have one.
	void CreateShadowMap();
	void ReleaseShadowMap();
	bool IsShadowMapSupported() const { return m_ShadowMapSupported; }
	CTexture* GetShadowMap() const { return m_ShadowMap.Get(); }
	// The map's models cast shadows on the ground while the settings ask for shadows and the shadow map and its
	// effect could be made.
	bool HasModelShadows() const;
	// The shadow of one model of the type at the world matrix, pressed along the scene's light onto the level of
	// the model's foot; only while the scene pass draws the shadows, before the models themselves. The pass casts the
	// shadows of the types that are not animated first, the fixed models', which are drawn together after the others
	// or laid from the shadow layer in a still view; then those of the animated ones, each model posed for its own.
	void DrawModelShadow(CObjectType& type, const SMatrix& world);
	// Whether the shadow pass is casting the animated models' shadows.
	bool IsCastingAnimatedShadows() const { return m_DrawingShadows && m_AnimatedShadows; }
	// Whether the shadow of a model of the type at the world matrix can fall into the view of the shadow pass: the
	// box of the model widened by its shadow's reach along the light down to the level of its foot. Asked before a
	// model is posed for its shadow; true outside the pass and for a type whose box is not known.
	bool IsModelShadowInView(const CObjectType& type, const SMatrix& world) const;
	// The fog of the mesh parts' effects.
	void SetFog(float start, float end);
	// A number that stands for the ground the models' shadows fall on, as whoever draws that ground tells it: a
	// ground drawn otherwise (other parts of it drawn, other textures or models read) gets a number it never had. The
	// fixed models' shadow layer keeps the shadows that fall on the ground of its number only.
	void SetShadowGround(uint64_t ground) { m_ShadowGround = ground; }

	void SetDefaultRenderStates();
	// Factor 1.0 is the identity ramp; the factor is kept within 0.1 to 1.9.
	void SetGamma(float factor);
	// Draws the faces as their edges only (the console's wireframe switch).
	void SetWireframe(bool wireframe);
	bool IsWireframe() const { return m_Wireframe; }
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

	// Picking, the owners of the 2D objects, and the interface tree.
	// A 3D object the pick tests, whose hits go to the handler (a GUI object showing a model).
	void AddPickable(CRenderObject* object, CPickHandler* handler);
	// Removes the first entry naming the same handler and object (marks it during a pick); false when there is none.
	bool RemovePickable(const CPickable& entry);
	void ClearPickables();
	// The owner of a 2D object: placed right after an equal registration that is not the last, else appended.
	void AddInterfaceOwner(CPickHandler* owner, CRenderObject* object);
	// Forgets every registration of the owner and the owner's hits of the last pick: the owner is going away.
	void RemoveInterfaceOwner(const CPickHandler* owner);
	void ClearInterfaceOwners();
	const std::vector<CInterfaceOwner>& GetInterfaceOwnerRegistrations() const { return m_InterfaceOwners; }
	// A destroyed GUI object's call: 2D objects enter no pickable list, so nothing changes.
	void Remove2DPickable(CRenderObject*) {}
	// The shown owners of the 2D objects the last interface passes drew, topmost first; an object without
	// registration adds none. Above 100 drawn objects the matching runs on worker threads.
	void GetInterfaceOwners(std::vector<CPickHandler*>& owners) const;
	// Deletes the objects removed for later, then lists what lies under the point: the nearest 3D pickable of the
	// viewports that contain it, then the shown owners of the 2D objects under the last pass's pick point, topmost
	// first; tells each hit its rank. The point becomes the pick point of the next interface pass.
	const std::vector<SPickHit>& Pick(float x, float y);
	const std::vector<SPickHit>& GetHits() const { return m_Hits; }
	// Walks the interface and the top layer as their passes do, without drawing, so that the drawn objects and those
	// under the point are current before a Pick of that point.
	void HitTestInterface(float x, float y);
	// Hides a 2D object, takes it from the owned objects and every registration, and deletes it now or, with
	// deleteLater, at the next Pick (never during a walk of the interface).
	void RemoveObject(CRenderObject* object, bool deleteLater);
	// Makes the object the last child of the parent, or of the interface root.
	void AttachToInterface(CRenderObject* object, CRenderObject* parent);
	// Links the object in front of the anchor (or as the first child of the interface root), drawn before it.
	void InsertInterfaceObject(CRenderObject* object, CRenderObject* anchor);

	// Vertex buffers from point lists, owned by the caller; null when the device makes no buffer. The strip takes
	// texture coordinates (a pair per point), colours (one per point) or both, and at least four points.
	CTriangleStrip* CreateTriangleStrip(const std::vector<SVector3>& points, const std::vector<float>* textureCoordinates,
		const SMatrix& matrix, const std::vector<uint32_t>* colours);
	// A triangle list naming up to two textures by file name; its layout follows from the names, colour and coordinates.
	CTexturedPrimitive* CreatePrimitive(const std::vector<SVector3>& points, const std::vector<SVector3>& normals, const SMatrix& matrix,
		uint32_t colour, const std::string& textureA, const std::string& textureB, const std::vector<std::vector<float>>& textureCoordinates);

	// Hides the object, takes it out of its owner scene (or the given one when it has none), forgets its pickable
	// entry and deletes it.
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
	// The shadow map when the settings ask for shadows; the settings' shadows go off where there can be none.
	void SetUpShadows();
	void PresentBlack();

	// The frame passes.
	void UpdateFramesPerSecond();
	// Lists the drawn objects and those under the pick point; with queue, also queues them for drawing.
	void CollectInterfaceObjects(const SMatrix& parent, CRenderObject* first, bool queue);
	void DrawInterfaceQueue();
	// Queues and draws the shown objects from the root down; keepDrawn keeps the lists of the pass before.
	void DrawTwoDimensionalLayer(C2DObject& root, bool keepDrawn);
	// The scene pass.
	static void CountRendered3DObject();
	void SetSceneStages();
	void DrawSelfRendered(CRenderObject& object);
	void FillRenderContext(const CViewport& viewport, const CScene& scene, SRenderContext& context) const;
	void DrawPartWithEffect(CRenderObject& object, CMeshPart& part, SRenderContext& context, bool special);
	void DrawObjectParts(CRenderObject& object, SRenderContext& context);
	// Every shown object of the scene, and every object left out of view, casts its shadow where it falls into the
	// view, with the depth test and blending of the shadow effect; the scene pass's states are restored afterwards.
	void RenderModelShadows(const CViewport& viewport, const CScene& scene, const std::vector<CRenderObject*>& outOfView,
		const SRenderContext& context);
	// Every shown object of the scene and every object left out of view casts its shadow.
	void CastShadows(const CScene& scene, const std::vector<CRenderObject*>& outOfView);
	// The shadow effect begun for the shadows drawn next, and ended.
	void BeginShadows();
	void EndShadows();
	// Draws one shadow through the begun shadow effect.
	void PressShadow(CObjectType& type, const SMatrix& world);

	// Device loss: what every holder of device resources frees, and makes again after the reset.
	void ReleaseDeviceResources();
	void RestoreDeviceResources();
	void NotifyListeners(bool lost);

	void ReadTypeBlock(CScriptReader& reader, TypeTable& table);
	// Keeps the object types of the block that pass their check; the others are logged and deleted.
	void ReadObjectTypes(CScriptReader& reader);
	void LoadType(CGfxType& type, bool objectType);
	void UnloadType(CGfxType& type, bool objectType);
	// Takes the type's parts out of the mesh part table before the type deletes them.
	void UnregisterParts(const CObjectType& type);
	void DeleteTypes();
	// Picking: the objects removed for later go; the nearest 3D pickable joins the hits; every hit hears its rank.
	void DeleteDeferredObjects();
	void PickThreeDimensional(float x, float y);
	void RankHits();

	CRenderWindow* m_Window;
	CGraphicsSettings& m_Settings;
	CRenderSystem* m_System;
	std::unique_ptr<CRenderDevice> m_Device;
	// Declared after the device, so that its buffers go first.
	std::unique_ptr<CStaticMeshBatch> m_StaticMeshes;
	std::unique_ptr<CStaticMeshLayer> m_StaticLayer;
	std::unique_ptr<CShadowLayer> m_ShadowLayer;
	bool m_MergingStaticMeshes = true;
	// Declared before the interface, whose texts give their slots back as they go, and after the device.
	CTextAtlas m_TextAtlas;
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
	std::vector<std::unique_ptr<CViewport>> m_Viewports;
	CViewport* m_CurrentViewport = nullptr;
	std::vector<CRenderObject*> m_DrawQueue;
	// Runs of sprites of the interface pass drawn at once.
	CInterfaceBatch m_InterfaceBatch;
	std::vector<CRenderObject*> m_Drawn2DObjects;
	std::vector<CRenderObject*> m_UnderPickPoint;
	float m_PickX = 0.0f;
	float m_PickY = 0.0f;
	bool m_InputCaptured = false;
	float m_FramesPerSecond = 0.0f;
	int m_FrameCount = 0;
	double m_LastRateUpdate = 0.0;
	uint32_t m_PresentedFrames = 0;
	// Beyond the far plane of every viewport the game makes: no fog until someone sets one.
	float m_FogStart = 1000.0f;
	float m_FogEnd = 2000.0f;
	std::vector<CDeviceListener*> m_DeviceListeners;
	bool m_DeviceReady = true;
	bool m_WasReset = false;
	bool m_ShadowMapSupported = false;
	CResourceRef<CTexture> m_ShadowMap;
	CResourceRef<CShaderEffect> m_ShadowEffect;
	// Set while the scene pass draws the models' shadows, with the light and camera they are drawn with.
	bool m_DrawingShadows = false;
	SVector3 m_ShadowLight;
	SMatrix m_ShadowViewProjection;
	// The passes of the shadow effect while it is begun.
	uint32_t m_ShadowPasses = 0;
	bool m_ShadowsBegun = false;
	// The shadows of the types that are not animated, cast first and drawn together.
	std::vector<std::pair<CObjectType*, SMatrix>> m_FixedShadows;
	bool m_AnimatedShadows = false;
	// The planes of the view the shadows are drawn into (CCamera::FrustumPlanes).
	SPlane m_ShadowFrustum[6];
	uint64_t m_ShadowGround = 0;
	TypeTable m_Fonts;
	TypeTable m_BitmapFonts;
	TypeTable m_SpriteTypes;
	TypeTable m_LightTypes;
	CStringHashTable<CObjectType> m_ObjectTypes;
	std::set<int> m_UnknownKeywords;
	std::vector<CLight*> m_Lights;
	std::vector<CRenderObject*> m_Owned2DObjects;
	std::vector<CMeshPart*> m_MeshParts;
	std::vector<CRenderObject*> m_TimedObjects;
	// Picking and the interface's owners.
	CList<CPickable> m_Pickables;
	std::vector<CInterfaceOwner> m_InterfaceOwners;
	std::vector<SPickHit> m_Hits;
	CList<CRenderObject*> m_DeferredDeletions;
	CAnimationStore m_AnimationStore;
	// Released before the device.
	CTextureManager m_TextureManager;
	CEffectManager m_EffectManager;
	C2DObject m_InterfaceRoot;
	C2DObject m_TopLayerRoot;
};

// The graphics object while it lives; null before and after.
CGraphics* GetGraphics();
