function ctrl(u)
% Two results go to the workspace.
assignin('base', 'speedCmd', u)
assignin('base', 'mode', 2)
end
