// The terrain of the 3D map, its borders and water, and the sky behind it.
//
// The terrain is drawn block by block from one 65 x 65 grid: QuadOffset_Scale_IsDetail places the block (x, z of
// its corner, map units per grid cell, 1 for the finest detail) and vSnap says which of its edges (top, bottom,
// left, right) meet a coarser neighbour, whose odd vertices then take the height halfway along the edge. Heights
// come from the green channel of tex1 (technique Terrain) or from the height stream (TerrainNoVertexTexture, the
// height and the stitch height x 100). Pass 0 shows the terrain, pass 1 the colours of the map mode, pass 2 the
// ground under the water for the terrain snapshot. While vUnderwaterShown is 1 (the water is drawn over the ground),
// passes 0 and 1 colour the ground below the water level as pass 2 does, so that a copy of the frame's ground serves
// as the snapshot; the water hides that ground wherever it lies.
//
// Border strips carry (side, point index) in TexCoord0 and, from a second stream, the colours of side A's owner
// and side B's in TexCoord1 and TexCoord2 (used by country borders) and the highlight of the selected province's
// borders in TexCoord3.x: vBorderLookup is the kind (0 coast and map edge, 1 province, 4 country), vBorderColor
// the highlight's colour. The water is one quad at the water level over the whole map: its colour
// map, waves from the normal map, the sky's reflection, the terrain snapshot under it (tex5, read at the
// fragment's screen point) and ice where the season's winter lies, times vWinterOpacity.
//
// Images from the map folder have their top row at the map's far edge; the textures the renderer builds from
// the map (terrain ids, province colours, stripes, seasons) have their first row at z = 0.

parameters
{
	mat4 ViewProjectionMatrix;
	mat4 ViewMatrix;
	mat4 InvViewMatrix;
	mat4 InvViewProjMatrix;
	vec4 vCamPos;
	vec4 vCamLookAtDir;
	vec4 vMapSize = vec4(1024.0, 512.0, 0.0, 0.0);
	vec4 vLightDir = vec4(-0.45, -1.0, 0.35, 0.0);
	float vHeightScale = 0.2;
	vec4 QuadOffset_Scale_IsDetail;
	float vUseMultisample;
	vec4 vSnap;
	vec3 vFoWOpacity_Time;
	float vBorderLookup;
	vec2 vCorners;
	vec3 vBorderColor;
	float vTime;
	float vWinterOpacity = 1.0;
	float vUnderwaterShown = 0.0;
	vec2 vHalfPixelOffset = vec2(0.001953125, 0.001953125);
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex2 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex3 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex4 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex5 { AddressU = Clamp; AddressV = Clamp; MinFilter = Point; MagFilter = Point; MipFilter = None; }
	sampler2D tex6 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex7 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex8 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D texUnderwater { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D texWaterColour { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	samplerCube texReflection { MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D ice_diffuse { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D ice_normal { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec3 world;
	vec2 fileUv;
	vec2 mapUv;
	vec3 skyRay;
	vec2 strip;
	vec4 ownerA;
	vec4 ownerB;
	float highlight;
}

common
{
	const float WATER_LEVEL = 19.0;

	vec2 FileUv(vec2 xz)
	{
		return vec2((xz.x + 0.5) / vMapSize.x, 1.0 - (xz.y + 0.5) / vMapSize.y);
	}

	vec2 MapUv(vec2 xz)
	{
		return vec2((xz.x + 0.5) / vMapSize.x, (xz.y + 0.5) / vMapSize.y);
	}
}

vertex
{
	float HeightAt(vec2 xz)
	{
		return textureLod(tex1, FileUv(xz), 0.0).g * 255.0 * vHeightScale;
	}

	vec2 GridPoint()
	{
		return QuadOffset_Scale_IsDetail.xy + vantor_Position.xy * QuadOffset_Scale_IsDetail.z;
	}

	bool Snapped()
	{
		int code = int(vantor_Position.z + 0.5);
		return code > 0 && vSnap[code - 1] > 0.5;
	}

	vec4 Place(vec2 xz, float height)
	{
		world = vec3(xz.x, height, xz.y);
		fileUv = FileUv(xz);
		mapUv = MapUv(xz);
		return ViewProjectionMatrix * vec4(world, 1.0);
	}

	vec4 Terrain()
	{
		vec2 xz = GridPoint();
		float cell = QuadOffset_Scale_IsDetail.z;
		vec2 along = vantor_Position.w > 0.5 ? vec2(0.0, cell) : vec2(cell, 0.0);
		float height = Snapped() ? 0.5 * (HeightAt(xz - along) + HeightAt(xz + along)) : HeightAt(xz);
		return Place(xz, height);
	}

	vec4 TerrainNoVertexTexture()
	{
		float height = vantor_TexCoord0.x * 0.01;
		float stitch = vantor_TexCoord0.y * 0.01;
		return Place(GridPoint(), Snapped() ? 0.5 * (height + stitch) : height);
	}

	vec4 Border()
	{
		strip = vantor_TexCoord0.xy;
		ownerA = vantor_TexCoord1;
		ownerB = vantor_TexCoord2;
		highlight = vantor_TexCoord3.x;
		world = vec3(vantor_Position.x, vantor_Position.y + 0.12, vantor_Position.z);
		fileUv = FileUv(world.xz);
		mapUv = MapUv(world.xz);
		return ViewProjectionMatrix * vec4(world, 1.0);
	}

	vec4 Water()
	{
		return Place(vantor_Position.xy, WATER_LEVEL);
	}

	vec4 Sky()
	{
		vec4 far = InvViewProjMatrix * vec4(vantor_Position.xy, 1.0, 1.0);
		skyRay = far.xyz / far.w - vCamPos.xyz;
		return vec4(vantor_Position.xy, 1.0, 1.0);
	}
}

fragment
{
	float Shade()
	{
		vec4 encoded = texture(tex1, fileUv);
		vec2 tilt = encoded.rb * 2.0 - 1.0;
		vec3 normal = vec3(tilt.x, sqrt(max(1.0 - dot(tilt, tilt), 0.0)), tilt.y);
		return 0.5 + 0.6 * clamp(dot(normal, -normalize(vLightDir.xyz)), 0.0, 1.0);
	}

	vec3 Detail()
	{
		int type = int(texture(tex4, mapUv).b * 255.0 + 0.5) % 100;
		vec2 tile = vec2(float(type % 4), float(type / 4 % 4));
		return texture(tex0, (tile + fract(world.xz / 24.0)) * 0.25).rgb;
	}

	// Snow of the season and the veil over what the player cannot see.
	vec3 Season(vec3 colour)
	{
		vec4 season = texture(tex6, mapUv);
		colour = mix(colour, vec3(0.92, 0.94, 0.97), clamp(season.g, 0.0, 1.0) * 0.6);
		return colour * (1.0 - 0.45 * season.r * vFoWOpacity_Time.x);
	}

	vec4 Underwater()
	{
		return vec4(texture(texUnderwater, world.xz / 32.0).rgb * texture(texWaterColour, fileUv).rgb * 1.5, 1.0);
	}

	bool UnderTheWater()
	{
		return vUnderwaterShown > 0.5 && world.y < WATER_LEVEL;
	}

	vec4 TerrainView()
	{
		if (UnderTheWater())
			return Underwater();
		vec3 colour = texture(tex2, fileUv).rgb * mix(vec3(1.0), Detail() * 2.0, 0.3);
		if (world.y >= WATER_LEVEL)
			colour *= Shade();
		return vec4(Season(colour), 1.0);
	}

	vec4 Coloured()
	{
		if (UnderTheWater())
			return Underwater();
		vec3 province = texture(tex3, mapUv).rgb;
		vec3 ground = texture(tex2, fileUv).rgb;
		vec3 colour;
		if (world.y < WATER_LEVEL)
			colour = mix(ground, province, 0.3);
		else
			colour = province * Shade() * mix(vec3(1.0), Detail() * 2.0, 0.12);
		vec4 stripe = texture(tex5, mapUv);
		float band = step(0.5, fract((world.x + world.z) / 6.0));
		colour = mix(colour, stripe.rgb * Shade(), stripe.a * band);
		return vec4(Season(colour), 1.0);
	}

	vec4 BorderColour()
	{
		float across = abs(strip.x - 0.5) * 2.0;
		int kind = int(vBorderLookup + 0.5);
		vec4 colour;
		if (kind == 4)
		{
			float sideA = strip.x < 0.5 ? 1.0 : 0.0;
			vec3 owner = sideA > 0.5 ? ownerA.rgb : ownerB.rgb;
			float alpha = sideA > 0.5 ? ownerA.a : ownerB.a;
			vec3 dark = mix(owner * 0.45, owner, smoothstep(0.15, 0.6, across));
			colour = vec4(dark, alpha * (1.0 - smoothstep(0.75, 1.0, across)));
		}
		else if (kind == 0)
			colour = vec4(0.16, 0.2, 0.26, 0.55 * (1.0 - smoothstep(0.2, 0.8, across)));
		else
			colour = vec4(0.12, 0.1, 0.08, 0.5 * (1.0 - smoothstep(0.1, 0.45, across)));
		bool marked = highlight > 0.5;
		colour.rgb = mix(colour.rgb, vBorderColor, marked ? 0.85 : 0.0);
		colour.a = marked ? max(colour.a, 0.9 * (1.0 - smoothstep(0.3, 0.7, across))) : colour.a;
		return colour;
	}

	vec4 WaterColour()
	{
		vec2 flow = vec2(vTime * 0.01, vTime * 0.006);
		vec3 wave = texture(tex1, world.xz / 48.0 + flow).rgb * 2.0 - 1.0;
		wave += texture(tex4, world.xz / 96.0 - flow).rgb - 0.5;
		vec3 normal = normalize(vec3(wave.x * 0.06, 1.0, wave.y * 0.06));
		vec3 view = normalize(world - vCamPos.xyz);
		vec3 sky = texture(texReflection, reflect(view, normal)).rgb;
		vec3 deep = texture(tex3, fileUv).rgb;
		vec3 below = texture(tex5, gl_FragCoord.xy * 2.0 * vHalfPixelOffset).rgb;
		float fresnel = 0.25 + 0.5 * pow(1.0 - max(dot(-view, normal), 0.0), 3.0);
		vec3 colour = mix(mix(deep, below, 0.35), sky, fresnel * 0.6);
		vec4 season = texture(tex6, mapUv);
		float ice = clamp(season.g, 0.0, 1.0) * vWinterOpacity;
		// Open water reads no ice: the ice textures have one level, so the level given is the one sampled anyway.
		if (ice > 0.0)
		{
			vec3 frozen = textureLod(ice_diffuse, world.xz / 64.0, 0.0).rgb * (0.85 + 0.15 * textureLod(ice_normal, world.xz / 64.0, 0.0).g);
			colour = mix(colour, frozen, ice * 0.8);
		}
		return vec4(colour * (1.0 - 0.45 * season.r * vFoWOpacity_Time.x), 1.0);
	}

	vec4 SkyColour()
	{
		vec3 ray = normalize(skyRay);
		vec3 horizon = vec3(0.78, 0.84, 0.9);
		vec3 zenith = vec3(0.36, 0.52, 0.74);
		vec3 gradient = mix(horizon, zenith, clamp(ray.y * 2.0, 0.0, 1.0));
		return vec4(mix(gradient, texture(texReflection, ray).rgb, 0.25), 1.0);
	}
}

technique Terrain
{
	pass { vertex = Terrain; fragment = TerrainView; ZEnable = true; CullMode = None; }
	pass { vertex = Terrain; fragment = Coloured; ZEnable = true; CullMode = None; }
	pass { vertex = Terrain; fragment = Underwater; ZEnable = true; CullMode = None; }
}

technique TerrainNoVertexTexture
{
	pass { vertex = TerrainNoVertexTexture; fragment = TerrainView; ZEnable = true; CullMode = None; }
	pass { vertex = TerrainNoVertexTexture; fragment = Coloured; ZEnable = true; CullMode = None; }
	pass { vertex = TerrainNoVertexTexture; fragment = Underwater; ZEnable = true; CullMode = None; }
}

technique Border
{
	pass { vertex = Border; fragment = BorderColour; ZEnable = true; ZWriteEnable = false; ZFunc = LessEqual; CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; }
}

technique Water
{
	pass { vertex = Water; fragment = WaterColour; ZEnable = true; ZFunc = LessEqual; CullMode = None; }
}

technique Sky
{
	pass { vertex = Sky; fragment = SkyColour; ZEnable = true; ZWriteEnable = false; ZFunc = LessEqual; CullMode = None; }
}
