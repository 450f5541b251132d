/*
 * Checks MapProjection, which maps a latitude/longitude coordinate onto a square world kWorld map
 * units wide and back. It covers distances between places, where chosen places land on the square,
 * the invalid point that coordinates beyond the poles or non-finite ones give, and how coordinates
 * and points outside the world are clamped or wrapped. The tests are independent and share only
 * the constants and helpers at the top.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/services/MapProjection.h"

namespace norvi {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// Edge length of the square world in map units; the points expected below are fractions of it, so
// longitude 90 lies at (90 + 180) / 360 = 0.75 of it.
constexpr double kWorld = MapProjection::kWorldSize;

// A case of reading a coordinate back from a coordinate or a map point.
template <typename From>
struct ReadBack {
    // Label shown through SCOPED_TRACE when a case fails.
    const char* name;
    From from;
    Coordinate expected;
};

// Latitude and longitude each have to match within 1e-9 degrees, so a round trip must come back
// almost exactly.
void expectCoordinateNear(const Coordinate& got, const Coordinate& expected) {
    EXPECT_NEAR(got.latitude, expected.latitude, 1e-9);
    EXPECT_NEAR(got.longitude, expected.longitude, 1e-9);
}

// Distances measured here come from the haversine formula on a 6371 km sphere, worked out apart from
// the client (a short Python script), so a slip in the projection or its inverse shows as a wrong figure.
TEST(MapProjectionTest, DistancesBetweenKnownPlaces) {
    struct Case {
        const char* name;
        Coordinate a, b;
        double metres;
        double tolerance;
    };
    // Each tolerance is in metres; the equal-point case needs a distance within 1e-6 of zero.
    const Case cases[] = {
        {"one degree of latitude", {0, 0}, {1, 0}, 111194.93, 0.5},
        {"one degree of longitude on the equator", {0, 10}, {0, 11}, 111194.93, 0.5},
        {"a quarter round the equator", {0, 0}, {0, 90}, 10007543.40, 1},
        {"antipodes on the equator", {0, 0}, {0, 180}, 20015086.80, 1},
        {"Paris to London", {48.8566, 2.3522}, {51.5074, -0.1278}, 343556.06, 1},
        {"Beijing to Shanghai", {39.9042, 116.4074}, {31.2304, 121.4737}, 1067310.17, 1},
        {"across the date line", {0, 179.5}, {0, -179.5}, 111194.93, 0.5},
        {"one place", {31.2304, 121.4737}, {31.2304, 121.4737}, 0, 1e-6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MapPoint pa = MapProjection::pointForCoordinate(c.a);
        const MapPoint pb = MapProjection::pointForCoordinate(c.b);
        // Each pair is measured both ways and once straight from the coordinates, so the point
        // distance must be symmetric and agree with the coordinate distance.
        EXPECT_NEAR(MapProjection::metersBetweenPoints(pa, pb), c.metres, c.tolerance);
        EXPECT_NEAR(MapProjection::metersBetweenPoints(pb, pa), c.metres, c.tolerance);
        EXPECT_NEAR(MapProjection::metersBetweenCoordinates(c.a, c.b), c.metres, c.tolerance);
    }
}

TEST(MapProjectionTest, PointsLieOnTheSquareWorld) {
    struct Case {
        Coordinate coordinate;
        MapPoint point;
    };
    // The corners use ±kMaxLatitude because the square's top and bottom edges lie at that
    // latitude, not at the poles.
    const Case cases[] = {
        {{0, 0}, {kWorld / 2, kWorld / 2}},
        {{0, -180}, {0, kWorld / 2}},
        {{0, 180}, {kWorld, kWorld / 2}},
        {{0, 90}, {kWorld * 0.75, kWorld / 2}},
        {{MapProjection::kMaxLatitude, -180}, {0, 0}},
        {{-MapProjection::kMaxLatitude, 180}, {kWorld, kWorld}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coordinate.latitude << "," << c.coordinate.longitude);
        const MapPoint p = MapProjection::pointForCoordinate(c.coordinate);
        EXPECT_NEAR(p.x, c.point.x, 1e-3);
        EXPECT_NEAR(p.y, c.point.y, 1e-3);
    }
    // North is up: a more northern place has a smaller y; east is right.
    const MapPoint shanghai = MapProjection::pointForCoordinate({31.2304, 121.4737});
    const MapPoint beijing = MapProjection::pointForCoordinate({39.9042, 116.4074});
    EXPECT_LT(beijing.y, shanghai.y);
    EXPECT_LT(beijing.x, shanghai.x);
}

TEST(MapProjectionTest, CoordinatesOutsideTheWorldGiveTheInvalidPoint) {
    // Latitude just past 90 or below -90, NaN, infinity and huge values are all rejected here,
    // while in-range latitudes beyond kMaxLatitude are clamped in the next test.
    const Coordinate invalid[] = {{kNan, 0}, {0, kNan}, {kInf, 0}, {0, -kInf}, {90.0001, 0}, {-91, 10}, {1e300, 0}};
    for (const auto& c : invalid) {
        SCOPED_TRACE(testing::Message() << c.latitude << "," << c.longitude);
        const MapPoint p = MapProjection::pointForCoordinate(c);
        EXPECT_FALSE(p.isFinite());
        EXPECT_EQ(p, MapProjection::invalidPoint());
        // Any distance that involves the invalid point, in either order, comes back as -1 instead
        // of a length.
        EXPECT_EQ(MapProjection::metersBetweenPoints(p, MapProjection::pointForCoordinate({0, 0})), -1);
        EXPECT_EQ(MapProjection::metersBetweenPoints(MapProjection::pointForCoordinate({0, 0}), p), -1);
        EXPECT_EQ(MapProjection::metersBetweenCoordinates(c, c), -1);
    }
}

// A coordinate read back from its map point: the same coordinate inside the world, the clamped or wrapped
// one at its edges.
TEST(MapProjectionTest, CoordinatesReadBackFromTheirPoints) {
    // Longitude wraps by whole turns (190 - 360 = -170, -540 + 360 = -180, 720.5 - 720 = 0.5),
    // while latitude is held to ±kMaxLatitude; -180 reads back as -180, not 180.
    const ReadBack<Coordinate> cases[] = {
        {"origin", {0, 0}, {0, 0}},
        {"Shanghai", {31.2304, 121.4737}, {31.2304, 121.4737}},
        {"Sydney", {-33.8688, 151.2093}, {-33.8688, 151.2093}},
        {"Reykjavik", {64.1466, -21.9426}, {64.1466, -21.9426}},
        {"Ushuaia", {-54.8019, -68.303}, {-54.8019, -68.303}},
        {"near the north-east corner", {85, 179.999}, {85, 179.999}},
        {"near the south-west corner", {-85, -180}, {-85, -180}},
        {"north pole clamps to the world's top", {90, 10}, {MapProjection::kMaxLatitude, 10}},
        {"far south clamps to the world's bottom", {-89.5, -20}, {-MapProjection::kMaxLatitude, -20}},
        {"east of 180 wraps", {10, 190}, {10, -170}},
        {"west of -180 wraps", {-10, -540}, {-10, -180}},
        {"many turns wrap", {0, 720.5}, {0, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MapPoint p = MapProjection::pointForCoordinate(c.from);
        // ASSERT stops the case if the point is invalid, since reading an invalid point back would
        // check nothing useful.
        ASSERT_TRUE(p.isFinite());
        expectCoordinateNear(MapProjection::coordinateForPoint(p), c.expected);
    }
}

// A non-finite point reads as (0, 0); a y past the top or bottom clamps to ±kMaxLatitude; an x
// past the edges wraps, so kWorld * 1.25 reads as a quarter of the width, longitude -90. The
// closing distance is twice kMaxLatitude of latitude at 111194.93 m a degree.
TEST(MapProjectionTest, PointsOutsideTheWorldReadAsDefinedCoordinates) {
    const ReadBack<MapPoint> cases[] = {
        {"NaN reads as no position", {kNan, 5}, {0, 0}},
        {"infinity reads as no position", {5, kInf}, {0, 0}},
        {"above the top clamps", {kWorld / 2, -1e12}, {MapProjection::kMaxLatitude, 0}},
        {"below the bottom clamps", {kWorld / 2, kWorld * 3}, {-MapProjection::kMaxLatitude, 0}},
        {"east of the edge wraps", {kWorld * 1.25, kWorld / 2}, {0, -90}},
        {"west of the edge wraps", {-kWorld / 4, kWorld / 2}, {0, 90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectCoordinateNear(MapProjection::coordinateForPoint(c.from), c.expected);
    }
    // Points beyond the top and the bottom measure as the world's edges: twice the limit latitude apart.
    EXPECT_NEAR(MapProjection::metersBetweenPoints({kWorld / 2, -1e12}, {kWorld / 2, 1e12}), 18914508.05, 1);
}

}  // namespace
}  // namespace norvi
