#pragma once

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "game/move_planner.h"

namespace quartet::planner {

// A board drawn as rows of cells, one token a cell:
//   --     no cell here
//   P.     a free parking cell        P:x   a parking cell holding ball x
//   As.    group A (or B..D), slot s, free      As:x   holding ball x
// A group token may carry the cell's own colour as a lower-case letter
// after the slot (A0y:B). Balls are numbers, or B, C, Y, O for the colours.
inline Board draw(GameType mode, const std::vector<std::string>& rows) {
    Board board;
    board.mode = mode;
    auto colour = [](char c) {
        switch (c) {
            case 'b': case 'B': return Colors::Blue;
            case 'c': case 'C': return Colors::Cream;
            case 'y': case 'Y': return Colors::Yellow;
            case 'o': case 'O': return Colors::Orange;
        }
        return Colors::Deafult;
    };
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        std::istringstream tokens(rows[row]);
        std::string t;
        for (int column = 0; tokens >> t; ++column) {
            if (t == "--") continue;
            PlanCell cell{column, row};
            std::size_t at = 1;
            if (t[0] != 'P') {
                cell.group = t[0] - 'A';
                cell.slot = t[1] - '0';
                at = 2;
                if (std::islower(static_cast<unsigned char>(t[at]))) cell.color = colour(t[at++]);
            }
            int ball = kFree;
            if (t[at] == ':') {
                const std::string name = t.substr(at + 1);
                PlanBall b;
                if (std::isdigit(static_cast<unsigned char>(name[0]))) b.number = std::stoi(name);
                else b.color = colour(name[0]);
                ball = static_cast<int>(board.balls.size());
                board.balls.push_back(b);
            }
            board.cells.push_back(cell);
            board.ballOn.push_back(ball);
        }
    }
    return board;
}

// Plays the plan on the board, checking each route is one the drag rules
// allow: from the ball's own cell, cell to neighbouring cell, over free cells.
inline bool playsOut(Board board, const std::vector<PlannedMove>& plan, std::string& why) {
    for (std::size_t m = 0; m < plan.size(); ++m) {
        const PlannedMove& move = plan[m];
        const std::string at = "move " + std::to_string(m + 1) + ": ";
        if (move.route.size() < 2) return why = at + "no route", false;
        if (board.ballOn[move.route.front()] != move.ball) return why = at + "the ball is not where the route starts", false;
        for (std::size_t i = 1; i < move.route.size(); ++i) {
            const PlanCell &a = board.cells[move.route[i - 1]], &b = board.cells[move.route[i]];
            if (std::abs(a.column - b.column) + std::abs(a.row - b.row) != 1) return why = at + "a jump", false;
            if (board.ballOn[move.route[i]] != kFree) return why = at + "crosses a resting ball", false;
        }
        board = afterMove(board, move);
    }
    if (!isSolved(board)) return why = "the board is not solved at the end", false;
    return true;
}

}  // namespace quartet::planner
