/*
 * Turns the edge collider's points into the other forms of the piece. Awake finds the components
 * the level left unset, then Start calls RedrawGround and switches the edge collider off if that
 * succeeds. The points are the single source: line, polygon, mesh and texture coordinates are
 * derived from them, so a changed outline needs another RedrawGround. AddCornerPoints edits the
 * points themselves and redraws nothing.
 */
#include "game/level_objects/Ground.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

SR_REGISTER_COMPONENT(MyGame::Objects::Ground);

namespace MyGame::Objects {

using engine::Vector2;

void Ground::Awake() {
    if (!edgeCollider) edgeCollider = GetComponent<engine::EdgeCollider2D>();
    if (!polyCollider) polyCollider = GetComponent<engine::PolygonCollider2D>();
    if (!line) line = GetComponent<engine::LineRenderer>();
}

void Ground::Start() {
    if (RedrawGround() && edgeCollider) {
        // The polygon from the same points is the piece's one collision shape; a piece without
        // one has none while the game runs.
        edgeCollider->setEnabled(false);
    }
}

std::vector<Vector2> Ground::TextureCoordinates(const std::vector<Vector2>& points, float coefficient,
                                                float& scale) {
    float lo = points.empty() ? 0 : points[0].y, hi = lo;
    for (Vector2 p : points) {
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
    }
    const float h = hi - lo;
    // The height cancels out below, leaving -x / coefficient and y / coefficient: at height 14 and
    // coefficient 7 the scale is 2, and the point (7, 3.5) maps to (-1, 0.5). The outline must
    // have some height, which RedrawGround ensures by first refusing one without area.
    scale = h / coefficient;
    std::vector<Vector2> uv;
    uv.reserve(points.size());
    for (Vector2 p : points) uv.push_back({-p.x / h * scale, p.y / h * scale});
    return uv;
}

bool Ground::RedrawGround() {
    if (!edgeCollider) {
        engine::Log::Error("Ground on '" + gameObject()->name() + "': no EdgeCollider2D holds its outline");
        return false;
    }
    const std::vector<Vector2>& points = edgeCollider->points();
    // Drawn before the checks, so a refused outline still shows its line.
    if (line) {
        std::vector<engine::Vector3> positions;
        positions.reserve(points.size());
        for (Vector2 p : points) positions.push_back({p.x, p.y, 0});
        line->SetPositions(positions);
    }
    // Refused before anything is built from it: an outline that crosses itself or encloses no
    // area has no inside to fill or to collide with.
    std::vector<engine::ConvexPiece> pieces;
    // The convex pieces serve only as a test here; the collider gets the whole outline.
    if (points.size() < 3 || !engine::DecomposeConvex(points, 8, pieces)) {
        engine::Log::Error("Ground on '" + gameObject()->name() + "': field points (" +
                           std::to_string(points.size()) +
                           " points) crosses itself or encloses no area; the piece is not filled");
        return false;
    }
    // Written as a negation so that NaN is replaced too.
    if (!(textureScaleCoef > 1e-4f)) {
        engine::Log::Warning("Ground on '" + gameObject()->name() +
                             "': field textureScaleCoef must be positive; 7 used");
        textureScaleCoef = 7;
    }
    if (polyCollider) polyCollider->setPoints(points);
    auto mesh = std::make_shared<engine::Mesh>();
    if (!mesh->SetPolygon(points)) {
        engine::Log::Error("Ground on '" + gameObject()->name() + "': field points could not be filled");
        return false;
    }
    mesh->SetUV(TextureCoordinates(points, textureScaleCoef, textureScale));
    if (auto* holder = GetComponent<engine::MeshFilter>()) holder->mesh = std::move(mesh);
    return true;
}

void Ground::AddCornerPoints() {
    if (!edgeCollider) return;
    const std::vector<Vector2>& p = edgeCollider->points();
    const size_t n = p.size();
    if (n < 2) return;
    const float r = edgeCollider->edgeRadius();
    // Both ends stay and each of the n - 2 interior points becomes two: 2 + 2(n - 2) = 2n - 2.
    std::vector<Vector2> out(2 * n - 2);
    out.front() = p.front();
    out.back() = p.back();
    for (size_t k = 1; k + 1 < n; ++k) {
        // With r = 0.5 the corner (10, 0) between (0, 0) and (10, 10) becomes (8.5, 0) and (10,
        // 1.5).
        out[2 * k - 1] = p[k] - (p[k] - p[k - 1]).normalized() * (3 * r);
        out[2 * k] = p[k] - (p[k] - p[k + 1]).normalized() * (3 * r);
    }
    newPoints = out;
    edgeCollider->setPoints(std::move(out));
}

void Ground::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, textureScaleCoef);
    SR_FIELD(v, edgeCollider);
    SR_FIELD(v, polyCollider);
    SR_FIELD(v, line);
    SR_FIELD(v, newPoints);
    SR_FIELD(v, textureScale);
    SR_FIELD(v, cornerRadius);
}

}  // namespace MyGame::Objects
