// The rivers of the map as strips lying on the terrain. TexCoord0 carries (side 0 or 1, point index along the
// river, direction x, direction z); the surface flows along the river at vTime, in the sense vDirection gives its
// group. tex0 surface, tex1 normal, tex2 river bed, tex3 surface normal, tex4 terrain colour map, tex5 world
// normal and height, tex6 season texture, tex7 fog of war.

parameters
{
	mat4 ViewProjectionMatrix;
	vec4 vCamPos;
	vec4 vMapSize = vec4(1024.0, 512.0, 0.0, 0.0);
	vec4 vLightDir = vec4(-0.45, -1.0, 0.35, 0.0);
	vec3 vFoWOpacity_Time;
	float vTime;
	float vDirection = 1.0;
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex2 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex3 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex4 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex5 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex6 { AddressU = Clamp; AddressV = Clamp; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex7 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 flow;
	vec2 mapUv;
	vec2 fileUv;
}

vertex
{
	vec4 River()
	{
		vec3 world = vec3(vantor_Position.x, vantor_Position.y + 0.1, vantor_Position.z);
		flow = vec2(vantor_TexCoord0.x, vantor_TexCoord0.y * 0.2 + vTime * 0.15 * vDirection);
		mapUv = vec2((world.x + 0.5) / vMapSize.x, (world.z + 0.5) / vMapSize.y);
		fileUv = vec2(mapUv.x, 1.0 - mapUv.y);
		return ViewProjectionMatrix * vec4(world, 1.0);
	}
}

fragment
{
	vec4 RiverColour()
	{
		float across = abs(flow.x - 0.5) * 2.0;
		vec3 surface = texture(tex0, flow).rgb;
		vec3 bed = texture(tex2, flow * 0.5).rgb;
		vec3 colour = mix(bed, surface, 0.6) * vec3(0.55, 0.7, 0.95);
		vec4 season = texture(tex6, mapUv);
		colour = mix(colour, vec3(0.85, 0.9, 0.96), clamp(season.g, 0.0, 1.0) * 0.5);
		colour *= 1.0 - 0.45 * season.r * vFoWOpacity_Time.x;
		return vec4(colour, 0.85 * (1.0 - smoothstep(0.55, 1.0, across)));
	}
}

technique River
{
	pass { vertex = River; fragment = RiverColour; ZEnable = true; ZWriteEnable = false; ZFunc = LessEqual; CullMode = None; AlphaBlendEnable = true; SrcBlend = SrcAlpha; DestBlend = InvSrcAlpha; }
}
